/*
 * Runs a nested desktop for a test: an Xvfb server, and on it sway with XWayland, both child
 * processes that live as long as the session object. The constructor starts them in that order and
 * returns at the first step that fails, which leaves the XWayland display empty and so running()
 * false. Window queries go to sway's IPC socket through swaymsg and search the JSON tree it
 * prints. Input goes in underneath instead, through xdotool to the X server. The temporary folder
 * ties the parts together: it holds the configuration, the sockets, sway's log and the
 * screenshots.
 */
#include "tests/wayland_process/sway_session.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

namespace {

// Serves as both user and group id, so the owner giveToUser() sets is the identity launcher()
// switches to.
constexpr int kNobody = 65534;

// Searches depth first, the node before its children, and returns the first match. A node without
// a pid reads as -1, which no process has. A window that is not visible does not match, so for the
// callers a hidden window is the same as none.
std::optional<QJsonObject> findWindow(const QJsonObject& node, qint64 pid, const QString& title) {
    if (node.value("pid").toInteger(-1) == pid && node.value("visible").toBool() &&
        (title.isEmpty() || node.value("name").toString() == title)) {
        return node;
    }
    // sway lists tiled and floating children in separate arrays. A missing array reads as empty,
    // which ends the recursion at a leaf.
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray()) {
            if (auto found = findWindow(child.toObject(), pid, title)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

QStringList SwaySession::launcher() {
    if (::geteuid() != 0) {
        return {};
    }
    // setpriv wants to be told what to do with the supplementary groups when it changes the group;
    // here root's are dropped. The closing "--" keeps the options of the program appended after it
    // from being read as setpriv's own.
    return {"setpriv", "--reuid=" + QString::number(kNobody), "--regid=" + QString::number(kNobody),
            "--clear-groups", "--"};
}

void SwaySession::giveToUser(const QString& folder) {
    if (::geteuid() == 0) {
        QProcess::execute(
            "chown", {"-R", QString::number(kNobody) + ":" + QString::number(kNobody), folder});
    }
}

PlayerStart SwaySession::playerStart(bool throughXWayland) const {
    const QString xDisplay = throughXWayland ? xDisplay_ : QString();
    const QString wayland = waylandDisplay();
    // The strings are captured by value, so the function does not depend on this call's locals
    // when it runs later.
    return {.launcher = launcher(), .prepare = [xDisplay, wayland](QProcess& process) {
                QProcessEnvironment environment = process.processEnvironment();
                // Both go before anything is set, so the display of the desktop the test runs on
                // cannot reach the player. For a native start DISPLAY then stays unset and the
                // player cannot fall back to X.
                environment.remove("DISPLAY");
                environment.remove("XAUTHORITY");
                if (!xDisplay.isEmpty()) {
                    environment.insert("DISPLAY", xDisplay);
                }
                environment.insert("WAYLAND_DISPLAY", wayland);
                process.setProcessEnvironment(environment);
                process.setProcessChannelMode(QProcess::SeparateChannels);
            }};
}

SwaySession::SwaySession() {
    if (!folder_.isValid()) {
        return;
    }
    // The X server picks a free display number and writes it once it accepts clients.
    xServer_.setStandardErrorFile(QProcess::nullDevice());
    // "-displayfd 1" sends the display number to standard output, so that channel stays a pipe to
    // read from while standard error is discarded.
    xServer_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    // Waits for a whole line, since one read may bring part of it. The wait fails when the server
    // exits or is silent for 10 s, which ends the loop.
    while (!xServer_.canReadLine() && xServer_.waitForReadyRead(10000)) {
    }
    const QString number = QString::fromLatin1(xServer_.readLine()).trimmed();
    if (number.isEmpty()) {
        return;
    }
    xServerDisplay_ = ":" + number;
    // Each session has its own runtime folder, which sway's sockets go in.
    QFile config(folder_.filePath("config"));
    if (!config.open(QIODevice::WriteOnly)) {
        return;
    }
    // The command runs as sway's child, where DISPLAY names XWayland's display. It writes to a
    // second name and renames it, so the loop below that waits for x-display cannot find a
    // half-written file.
    config.write(
        "output * bg #3366CC solid_color\n"
        "xwayland enable\n"
        "exec sh -c 'echo $DISPLAY > \"$XDG_RUNTIME_DIR/x-display.new\" &&"
        " mv \"$XDG_RUNTIME_DIR/x-display.new\" \"$XDG_RUNTIME_DIR/x-display\"'\n");
    config.close();
    // A runtime folder must belong to its user and be closed to others. The change of owner comes
    // after the configuration is written, so that it covers that file too.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    giveToUser(folder_.path());

    // Starts empty instead of from the test's environment, so variables of a surrounding desktop
    // session cannot steer sway.
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", folder_.path());
    environment.insert("XDG_RUNTIME_DIR", folder_.path());
    environment.insert("DISPLAY", xServerDisplay_);
    // Makes sway open its output as a window on the X server; pixman draws in software, so no
    // graphics card is needed.
    environment.insert("WLR_BACKENDS", "x11");
    environment.insert("WLR_RENDERER", "pixman");
    sway_.setProcessEnvironment(environment);
    sway_.setWorkingDirectory(folder_.path());
    sway_.setStandardOutputFile(QProcess::nullDevice());
    sway_.setStandardErrorFile(folder_.filePath("sway.log"));
    const QStringList command = launcher() + QStringList{"sway", "-c", config.fileName()};
    // The first element is setpriv for a root test and sway itself otherwise.
    sway_.start(command.first(), command.mid(1));
    if (!sway_.waitForStarted(5000)) {
        return;
    }
    QFile display(folder_.filePath("x-display"));
    const QDeadlineTimer deadline(10000);
    // Gives up early when sway has exited. Without the file the open below fails and the display
    // stays empty.
    while (!display.exists() && !deadline.hasExpired() && sway_.state() == QProcess::Running) {
        QThread::msleep(50);
    }
    if (display.open(QIODevice::ReadOnly)) {
        xDisplay_ = QString::fromLocal8Bit(display.readAll()).trimmed();
    }
}

SwaySession::~SwaySession() {
    // The compositor first, which would otherwise see its X server go.
    for (QProcess* server : {&sway_, &xServer_}) {
        if (server->state() != QProcess::NotRunning) {
            server->terminate();
            // terminate() is a request, so a server that ignores it for 5 s is killed. Both must
            // have ended before the members are destroyed, as the folder they use is removed then.
            if (!server->waitForFinished(5000)) {
                server->kill();
                server->waitForFinished(5000);
            }
        }
    }
}

QString SwaySession::waylandDisplay() const {
    // An absolute path, which a Wayland client uses as it stands, without XDG_RUNTIME_DIR. The
    // fixed name relies on sway taking it in a fresh folder.
    return folder_.filePath("wayland-1");
}

std::optional<QJsonObject> SwaySession::windowOf(qint64 pid, const QString& title) const {
    // The socket's name varies from run to run, so it is found by pattern; QDir lists sockets
    // under the System filter.
    const QString socket =
        QDir(folder_.path()).entryList({"sway-ipc.*.sock"}, QDir::System).value(0);
    QProcess tree;
    tree.start("swaymsg", {"-s", folder_.filePath(socket), "-t", "get_tree", "-r"});
    tree.waitForFinished(5000);
    return findWindow(QJsonDocument::fromJson(tree.readAllStandardOutput()).object(), pid, title);
}

std::optional<QJsonObject> SwaySession::waitForWindowOf(qint64 pid, const QString& title,
                                                        int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    // The deadline is looked at before the query, so a timeout of 0 returns nothing without asking
    // sway.
    while (!deadline.hasExpired()) {
        if (auto found = windowOf(pid, title)) {
            return found;
        }
        QThread::msleep(100);
    }
    return std::nullopt;
}

bool SwaySession::waitUntilNoWindowOf(qint64 pid, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    // Here the query comes first, so sway is asked at least once whatever the timeout. The empty
    // title makes any visible window of the process count.
    while (windowOf(pid, {})) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

std::optional<QRect> SwaySession::windowRectOf(qint64 pid) const {
    const auto window = waitForWindowOf(pid);
    if (!window) {
        return std::nullopt;
    }
    const QJsonObject rect = window->value("rect").toObject();
    return QRect(rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
                 rect.value("height").toInt());
}

QImage SwaySession::screenshot() const {
    const QString file = folder_.filePath("screen.png");
    QProcess grim;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", folder_.path());
    environment.insert("WAYLAND_DISPLAY", "wayland-1");
    grim.setProcessEnvironment(environment);
    grim.start("grim", {file});
    grim.waitForFinished(5000);
    // The image is null when grim left no readable file.
    return QImage(file);
}

void SwaySession::movePointerTo(const QPoint& point) const {
    input({"mousemove", QString::number(point.x()), QString::number(point.y())});
}

void SwaySession::pressButton() const {
    input({"mousedown", "1"});
}

void SwaySession::releaseButton() const {
    input({"mouseup", "1"});
}

void SwaySession::typeKey(const QString& key) const {
    input({"key", key});
}

void SwaySession::input(const QStringList& xdotoolArguments) const {
    // The output fills the X server's screen from its corner, so the output's points are the
    // screen's; the server's keyboard is the compositor's too.
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This is the outer server's display, not XWayland's: input that enters below sway reaches
    // native Wayland windows as well as X ones.
    environment.insert("DISPLAY", xServerDisplay_);
    xdotool.setProcessEnvironment(environment);
    xdotool.start("xdotool", xdotoolArguments);
    // Waiting for xdotool to exit keeps successive calls in order, so a press follows the move
    // before it.
    xdotool.waitForFinished(5000);
}
