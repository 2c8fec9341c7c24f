// Dropping a folder of 100,000 media files on the playlist: listing it on disk, sorting by the
// locale's collation, appending and rebuilding the view with the real font measure. Once as one
// flat folder, once as a music folder of artists and albums; each with some files that are left
// out. The time goes mostly to reading the folders, so a tree of many small folders takes longer
// than the same files in few. Run it offscreen: QT_QPA_PLATFORM=offscreen bench_folder_drop
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/path_generator.h"
#include "bench/support/real_text_services.h"
#include "platform/disk_folders.h"
#include "ui/player.h"

namespace {

constexpr int kFiles = 100'000;
constexpr int kTracksPerAlbum = 12;
// Files of other kinds among them, such as covers and notes.
constexpr int kOtherFiles = 5'000;

// A player on the real folders, text measure and collation, with fakes for everything else.
struct BenchPlayer : RealTextServices {
    DiskFolders diskFolders;
    Player player{realTextServices({.folders = &diskFolders})};
};

void touch(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::abort();
    }
    ::close(fd);
}

// The folders, made once: flat/ holds every file itself, tree/ is a music folder of artists and
// their albums of twelve tracks.
struct MediaFolders {
    QTemporaryDir root;
    std::string flat;
    std::string tree;

    MediaFolders() {
        flat = root.filePath("flat").toStdString();
        tree = root.filePath("tree").toStdString();
        std::filesystem::create_directory(flat);
        // /home/<user>/Music/<artist>/<album>/<track>: an album's folder is its first track's.
        const std::vector<std::string> paths = realisticPaths(kFiles);
        const auto inMusic = [](const std::string& path) {
            return std::filesystem::path(path.substr(path.find("/Music/") + 7));
        };
        for (int i = 0; i < kFiles; ++i) {
            const std::filesystem::path track = inMusic(paths[static_cast<std::size_t>(i)]);
            const std::filesystem::path album =
                tree /
                inMusic(paths[static_cast<std::size_t>(i / kTracksPerAlbum * kTracksPerAlbum)])
                    .parent_path();
            std::filesystem::create_directories(album);
            // The index keeps names apart that the generator gives twice.
            const std::string name = std::to_string(i) + " " + track.filename().string();
            touch((album / name).string());
            touch(flat + "/" + name);
            if (i < kOtherFiles) {
                touch((album / ("cover " + std::to_string(i) + ".jpg")).string());
                touch(flat + "/notes " + std::to_string(i) + ".txt");
            }
        }
    }
};

const MediaFolders& folders() {
    static const MediaFolders made;
    return made;
}

void dropFolder(benchmark::State& state, const std::string& folder) {
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchPlayer>();
        state.ResumeTiming();
        bench->player.DropFileTarget1Drop({folder});
        benchmark::DoNotOptimize(bench->player.ViewList.count());
        state.PauseTiming();
        if (bench->player.PathList.count() != kFiles) {
            state.SkipWithError("the drop did not add every media file");
        }
        bench.reset();
        state.ResumeTiming();
    }
}

void BM_DropFlatFolder(benchmark::State& state) {
    dropFolder(state, folders().flat);
}
BENCHMARK(BM_DropFlatFolder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_DropMusicTree(benchmark::State& state) {
    dropFolder(state, folders().tree);
}
BENCHMARK(BM_DropMusicTree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    folders();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
