// Prints, for each burst of commands sent to the real player without waiting (MPRIS Next and
// OpenUri calls, Space presses), the medians over several runs of the window's longest stall while
// the burst arrives, and of the time from the burst's last command to the window's next answer.
// A prober on a connection of its own reads a property every 10 ms; the stall is the longest wait
// for an answer. Needs X (run under xvfb-run), dbus-daemon, sox and xdotool.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include "tests/support/private_bus.h"

namespace {

const QString kService = QStringLiteral("org.mpris.MediaPlayer2.wavelark");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

QDBusMessage playerCall(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kPlayer, method);
    message.setArguments(arguments);
    return message;
}

QDBusMessage statusRead() {
    QDBusMessage message = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    message.setArguments({kPlayer, QStringLiteral("PlaybackStatus")});
    return message;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Reads a property again and again on a connection of its own, keeping the longest wait.
class Prober {
public:
    explicit Prober(const QString& address) {
        thread_ = std::thread([this, address] {
            QDBusConnection bus = QDBusConnection::connectToBus(address, "prober");
            while (!stop_) {
                QElapsedTimer wait;
                wait.start();
                bus.call(statusRead(), QDBus::Block, 120000);
                longestMs_ = std::max<double>(longestMs_, wait.nsecsElapsed() / 1e6);
                QThread::msleep(10);
            }
            QDBusConnection::disconnectFromBus("prober");
        });
    }
    // The longest wait seen, once the prober has stopped.
    double finish() {
        stop_ = true;
        thread_.join();
        return longestMs_;
    }

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<double> longestMs_{0};
};

struct Burst {
    const char* name;
    std::function<void()> send;
};

struct Player {
    QTemporaryDir home;
    QStringList files;
    std::unique_ptr<PrivateBus> bus;
    QProcess process;
    QString window;

    bool start() {
        for (const char* folder : {"runtime", "state", "media"}) {
            QDir(home.path()).mkpath(folder);
        }
        QFile::setPermissions(home.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav"}) {
            const QString file = home.filePath(QString("media/") + name);
            if (QProcess::execute("sox", {"-n", "-r", "44100", "-c", "2", file, "synth", "30",
                                          "sine", "440"}) != 0) {
                return false;
            }
            files << file;
        }
        bus = std::make_unique<PrivateBus>(home.filePath("runtime/bus"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.start(WAVELARK_BINARY, files);
        QDBusConnection connection = QDBusConnection::connectToBus(bus->address(), "bench");
        for (int tries = 0; tries < 100; ++tries) {
            if (connection.call(statusRead(), QDBus::Block, 1000).type() ==
                QDBusMessage::ReplyMessage) {
                QProcess search;
                search.start("xdotool",
                             {"search", "--all", "--onlyvisible", "--pid",
                              QString::number(process.processId()), "--name", "Wavelark"});
                search.waitForFinished();
                window = QString::fromUtf8(search.readAllStandardOutput()).split('\n').value(0);
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    }

    ~Player() {
        process.kill();
        process.waitForFinished();
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Player player;
    if (!player.start()) {
        std::fprintf(stderr, "the player did not come up on its bus\n");
        return 1;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(player.bus->address(), "bench");
    const auto nexts = [&](int count) {
        return [&bus, count] {
            for (int i = 0; i < count; ++i) {
                bus.send(playerCall("Next"));
            }
        };
    };
    const Burst bursts[] = {
        {"100 MPRIS Next", nexts(100)},
        {"1,000 MPRIS Next", nexts(1000)},
        {"10,000 MPRIS Next", nexts(10000)},
        {"1,000 MPRIS OpenUri",
         [&] {
             const QString uri = QUrl::fromLocalFile(player.files.first()).toString();
             for (int i = 0; i < 1000; ++i) {
                 bus.send(playerCall("OpenUri", {uri}));
             }
         }},
        {"500 Space presses",
         [&] {
             QProcess::execute("xdotool", {"windowfocus", "--sync", player.window, "key", "--delay",
                                           "0", "--repeat", "500", "space"});
         }},
    };
    std::printf("%-22s %22s %26s\n", "burst", "longest stall (ms)", "answer after last (ms)");
    for (const Burst& burst : bursts) {
        std::vector<double> stalls;
        std::vector<double> answers;
        for (int run = 0; run < runs; ++run) {
            Prober prober(player.bus->address());
            QThread::msleep(50);
            burst.send();
            QElapsedTimer afterLast;
            afterLast.start();
            bus.call(statusRead(), QDBus::Block, 120000);
            answers.push_back(afterLast.nsecsElapsed() / 1e6);
            stalls.push_back(prober.finish());
        }
        std::printf("%-22s %22.0f %26.0f\n", burst.name, median(stalls), median(answers));
    }
    return 0;
}
