/*
 * Reads, writes, rewrites and appends whole text files through the file layer, and reads single
 * lines. Every write and append adds CR LF after the text.
 */
#include "txtReadWrite.h"

#include "platform/errors/run_time_error.h"
#include "platform/files/files.h"

namespace quorvel {

namespace files = platform::files;

std::string ReadTextFile(const Path& sFile)
{
    if (!files::FileExists(sFile))
        return {};
    return files::ReadFile(sFile);
}

void WriteTextFile(const Path& sFile, const std::string& sText)
{
    std::string text;
    text.reserve(sText.size() + 2);
    text.append(sText).append("\r\n");
    files::WriteFile(sFile, std::move(text));
}

void RewriteTextFile(const Path& sFile, const std::function<std::string(const std::string&)>& edit)
{
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The version is taken before the text is read, so a save in between makes the conditional
        // write fail and the loop edits again. After eight failed writes it raises 75.
        const files::FileVersion read = files::VersionOf(sFile);
        if (files::WriteFileIfUnchanged(sFile, edit(ReadTextFile(sFile)) + "\r\n", read))
            return;
    }
    platform::Raise(75);
}

void AppendTextFile(const Path& sFile, const std::string& sText)
{
    files::AppendFile(sFile, sText + "\r\n");
}

std::string ReadTextLine(const Path& sFile, std::int32_t lLine)
{
    if (lLine < 1 || !files::FileExists(sFile))
        return {};
    const std::string text = files::ReadFile(sFile);
    std::int32_t number = 0;
    for (const std::string_view line : files::Lines(text)) {
        if (++number == lLine)
            return std::string(line);
    }
    return {};
}

} // namespace quorvel
