#pragma once

#include <string>
#include <vector>

// A temporary folder of real media files made with sox and ffmpeg, removed with the object.
class MediaFiles {
public:
    MediaFiles();
    ~MediaFiles();
    MediaFiles(const MediaFiles&) = delete;
    MediaFiles& operator=(const MediaFiles&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // A tone of seconds in the format the name's extension gives; a picture goes with it for the
    // video formats.
    std::string make(const std::string& name, double seconds) const;
    // A copy of the audio of source in the format the name's extension gives, with each
    // key=value of tags written into the file as ffmpeg writes them (-metadata).
    std::string tagged(const std::string& source, const std::string& name,
                       const std::vector<std::string>& tags) const;
    // The file's duration as ffprobe reads it from the container: the encoders pad.
    static int durationMs(const std::string& path);
    // A file holding text exactly.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string folder_;
};
