// morvalis-export: Morvalis's picture as a PNG, or an animation as animated
// GIF or numbered PNGs, drawn through the same frame home and raster canvas
// as the window. The window program itself stays free of files and
// arguments; this separate command is where files are written.
#include "ByteSink.h"
#include "ExportOptions.h"
#include "FontService.h"
#include "FrameHome.h"
#include "AnimatedGif.h"
#include "ImageWriter.h"
#include "Language.h"
#include "Messages.h"
#include "NumberStyle.h"
#include "Utf8.h"
#include "MissingFont.h"
#include "OutputFile.h"
#include "FileFrames.h"
#include "Texts.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifndef MORVALIS_VERSION
#define MORVALIS_VERSION "unknown"
#endif

namespace {

using exporter::Message;
using exporter::Text;

constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInterrupted = 130; // as a shell reports Ctrl+C

// Set by SIGINT, SIGTERM and SIGHUP. An animation stops after its current
// frame, so the temporary files are removed on the way out instead of being
// left behind by a killed process.
volatile std::sig_atomic_t interrupted = 0;

void Interrupt(int)
{
    interrupted = 1;
}

void CatchInterrupts()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, Interrupt);
}

void Report(const std::string& text)
{
    std::fprintf(stderr, "morvalis-export: %s\n", text.c_str());
}

// The time difference's separator, chosen as the window chooses it.
std::string LocaleSeparator()
{
    const char* point = std::localeconv()->decimal_point;
    const std::string_view text = point != nullptr && *point != '\0' ? point : ".";
    std::size_t pos = 0;
    return core::NumberStyle::WithLocale(canvas::NextCodePoint(text, pos)).FieldText();
}

// stem-0000.png, stem-0001.png, …: at least four digits, more when needed.
std::vector<std::string> OutputPaths(const exporter::ExportOptions& options)
{
    if (options.format != exporter::Format::PngSeries)
        return {options.output};
    const std::uint64_t count = options.FrameCount();
    const std::string stem = options.output.substr(0, options.output.size() - 4);
    const std::string suffix = options.output.substr(options.output.size() - 4);
    const int digits = std::max<int>(4, static_cast<int>(std::to_string(count - 1).size()));
    std::vector<std::string> paths;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
        paths.push_back(stem + "-" + number + suffix);
    }
    return paths;
}

// What every frame is drawn from but its time.
scene::FrameRequest Request(const exporter::ExportOptions& options)
{
    scene::FrameRequest request;
    request.speed = options.speed;
    request.deviceWidth = options.deviceWidth;
    request.deviceHeight = options.deviceHeight;
    request.scale = options.scale;
    request.triangle = options.triangle;
    request.separator = options.separator ? *options.separator : LocaleSeparator();
    request.movingFrame = options.movingFrame;
    request.nameClocks = options.movingFrame;
    return request;
}

class Exporter {
public:
    explicit Exporter(const exporter::ExportOptions& options)
        : options_(options), frames_(&fonts_, canvas::kWindowDpi, Request(options))
    {
        frames_.SetRate(options.slow);
        core::ReportMissingFont(fonts_);
        progress_ = !options.quiet && options.FrameCount() > 1 && ::isatty(STDERR_FILENO) == 1;
    }

    int Run()
    {
        const std::vector<std::string> paths = OutputPaths(options_);
        for (const std::string& path : paths) {
            const exporter::PathKind kind = exporter::KindOf(path);
            if (kind == exporter::PathKind::Folder)
                return Fail(Text(Message::IsFolder, {path}));
            if (kind == exporter::PathKind::File && !options_.force)
                return Fail(Text(Message::Exists, {path}));
        }
        switch (options_.format) {
        case exporter::Format::Png: return WritePicture(paths.front());
        case exporter::Format::Gif: return WriteGif(paths.front());
        case exporter::Format::PngSeries: return WriteSeries(paths);
        }
        return kExitWriteFailed;
    }

private:
    const canvas::Image& Frame(std::uint64_t index)
    {
        frames_.Render(options_.FrameTime(index));
        ShowProgress(index + 1);
        return frames_.Home().Picture();
    }

    // One picture into the file, in the format its name asks for.
    bool WriteFrame(exporter::OutputFile& file, std::uint64_t index)
    {
        if (file.Stream() == nullptr)
            return false;
        imagefiles::FileSink sink(file.Stream());
        return imagefiles::WriteImage(options_.FileFormat(), sink, Frame(index));
    }

    int WritePicture(const std::string& path)
    {
        exporter::OutputFile file(path);
        if (!WriteFrame(file, 0))
            return CannotWrite(path);
        return Commit(file);
    }

    int WriteGif(const std::string& path)
    {
        exporter::OutputFile file(path);
        if (file.Stream() == nullptr)
            return CannotWrite(path);
        core::AnimatedGif recorder(&fonts_, frames_.Request(), options_.from, options_.interval, options_.FrameCount());
        while (recorder.Counting()) {
            if (interrupted)
                return Interrupted();
            recorder.CountNext();
            ShowProgress(recorder.Counted(), Message::CountingColours);
        }
        imagefiles::FileSink sink(file.Stream());
        const std::unique_ptr<imagefiles::ImageWriter> gif = recorder.OpenWriter(sink);
        bool written = true;
        while (!recorder.Done() && written) {
            if (interrupted)
                return Interrupted();
            written = recorder.WriteNext(*gif);
            ShowProgress(recorder.Written());
        }
        if (!gif->Finish())
            return CannotWrite(path);
        return Commit(file);
    }

    // Every picture is written before any takes its name, so a failure
    // half-way leaves none of them.
    int WriteSeries(const std::vector<std::string>& paths)
    {
        std::vector<exporter::OutputFile> files;
        files.reserve(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (interrupted)
                return Interrupted();
            exporter::OutputFile& file = files.emplace_back(paths[i]);
            if (!WriteFrame(file, i) || !file.Close(options_.force))
                return CannotWrite(paths[i]);
        }
        for (exporter::OutputFile& file : files) {
            if (const int status = Commit(file); status != 0)
                return status;
        }
        return 0;
    }

    int Commit(exporter::OutputFile& file)
    {
        EndProgress();
        if (file.Commit(options_.force))
            return 0;
        if (errno == EEXIST)
            return Fail(Text(Message::Exists, {file.Path()}));
        return CannotWrite(file.Path());
    }

    int CannotWrite(const std::string& path)
    {
        const int error = errno;
        return Fail(Text(Message::CannotWrite, {path, error != 0 ? std::strerror(error) : "?"}));
    }

    int Interrupted()
    {
        Fail(Text(Message::Interrupted));
        return kExitInterrupted;
    }

    int Fail(const std::string& text)
    {
        EndProgress();
        Report(text);
        return kExitWriteFailed;
    }

    void ShowProgress(std::uint64_t done, Message message = Message::Progress)
    {
        if (!progress_)
            return;
        const auto now = std::chrono::steady_clock::now();
        const std::uint64_t count = options_.FrameCount();
        if (done != count && now - lastProgress_ < std::chrono::milliseconds(100))
            return;
        lastProgress_ = now;
        // Erased to the line's end: the first pass's line is the longer one.
        std::fprintf(stderr, "\r%s\033[K",
                     Text(message, {std::to_string(done), std::to_string(count)}).c_str());
        std::fflush(stderr);
        progressShown_ = true;
    }

    void EndProgress()
    {
        if (progressShown_)
            std::fputc('\n', stderr);
        progressShown_ = false;
    }

    const exporter::ExportOptions& options_;
    canvas::FontService fonts_;
    core::FileFrames frames_;
    bool progress_ = false;
    bool progressShown_ = false;
    std::chrono::steady_clock::time_point lastProgress_{};
};

} // namespace

int main(int argc, char** argv)
{
    // A single category the system lacks makes the whole call fail; the
    // decimal separator should still follow LC_NUMERIC then.
    if (std::setlocale(LC_ALL, "") == nullptr)
        std::setlocale(LC_NUMERIC, "");
    exporter::UseLanguageFromEnvironment();
    const exporter::ParseResult parsed = exporter::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        Report(Text(parsed.error->message, parsed.error->args));
        std::fprintf(stderr, "%s\n", Text(Message::TryHelp).c_str());
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(Text(Message::Help).c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("morvalis-export (Morvalis) %s\n", MORVALIS_VERSION);
        return 0;
    }
    CatchInterrupts();
    errno = 0;
    return Exporter(parsed.options).Run();
}
