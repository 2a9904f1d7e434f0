#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

#include "files.h"

// Internal to the file layer: what the store asks of one native path.
namespace platform::files::detail {

// The program's error number of `err`; a file past the size limit (the signal is ignored,
// so the write fails with EFBIG) is shown as a full disk: the user's remedy is the same.
int ErrorOf(int err, int missing);

bool Exists(const std::string& native);
// Whether both names are one file (neither followed if a link).
bool SameFile(const std::string& a, const std::string& b);
// 0, or the errno of the failure.
int ReadNative(const std::string& native, std::string& content);
// Whether the file holds exactly `bytes`; false when it cannot be read.
bool NativeHolds(const std::string& native, std::string_view bytes);
// Frees what `bytes` holds.
void GiveBack(std::string& bytes);
// Whether a change made at `now` would move `stamp` past itself: a change stamps with the
// kernel's coarse clock (one tick is up to 10 ms), cut to the file system's granularity;
// stamps of whole seconds (`wholeSeconds`) come from file systems that keep seconds (or two),
// and the margin spans those. One rule for parsed files and folder listings.
bool StampSettled(const struct timespec& stamp, bool wholeSeconds, const struct timespec& now);
// Whether a parse of version `v` can be trusted without comparing the bytes again.
bool Settled(const FileVersion& v);
// The mode a new file gets: 0666 less the process's mask.
mode_t NewFileMode();

} // namespace platform::files::detail
