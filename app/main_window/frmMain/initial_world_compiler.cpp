/*
 * Builds the whole compiled initial-world file in memory as one string, then writes it in a single
 * call. For each faction it selects that faction's section of the source INI, copies its three
 * name IDs and then one reputation line per row faction, and reports progress on the overall and
 * current bars. The protocol entry is written only after the write has succeeded.
 */
#include "initial_world_compiler.h"

#include <string_view>
#include <utility>

#include "app/project_store/modFunctions.h"
#include "app/project_store/modINI.h"
#include "app/project_store/project_paths.h"
#include "compile_output.h"
#include "platform/errors/run_time_error.h"
#include "platform/files/files.h"
#include "platform/files/large_buffer.h"

namespace quorvel {

namespace files = platform::files;
using platform::RunTimeError;

const char* const kInitialWorldCreated = "Initialworld.ini created...";

namespace {

// Every line ends in CR LF, as the game file expects.
constexpr std::string_view kCrLf = "\r\n";

// The comment header the game file opens with (CP1252), followed by the four empty lines
// that separate it from the first block.
constexpr std::string_view kHeader =
    "//Warning: The Quorvel 2.0 can't know your (modded) system properties.\r\n"
    "//Add these above the reputationlist before you use this file\r\n"
    "\r\n"
    "//Achtung: Der Quorvel 2.0 kann deine (gemoddeten) Systemeigenschaften nicht wissen.\r\n"
    "//F\xFCge diese \xFC"
    "ber die Reputation-Liste ein, bevor du diese Datei benutzt.\r\n"
    "\r\n\r\n\r\n\r\n";

// Writes the two parts and a line end; `right` defaults to empty, which gives a line of `left`
// alone.
void AppendLine(std::string& out, std::string_view left, std::string_view right = {})
{
    out.append(left).append(right).append(kCrLf);
}

} // namespace

void CompileInitialWorld(const std::vector<std::string>& factions,
                         const std::vector<std::string>& rows, const InitialWorldProgress& progress,
                         Language language)
{
    // With no project loaded, not even the bars are touched.
    if (ActiveProject().empty())
        return;
    const Path source = InitialWorldFile();
    const double rowCount = static_cast<double>(rows.size());
    Report(progress.setOverallMax, static_cast<double>(factions.size()));

    std::string out(kHeader);
    // Only an estimate for the reservation: 16 plus the total length of the row names per
    // reputation section, plus 128 and 16 per row for each faction. With two factions and rows "a"
    // and "bc" this is 19, then 128 + 32 + 19 = 179 per faction, 358 in all, plus the header and
    // 2.
    std::size_t perRow = 16;
    for (const std::string& t : rows)
        perRow += t.size();
    files::ReserveLarge(out, kHeader.size() + factions.size() * (128 + rows.size() * 16 + perRow) +
                                 kCrLf.size());

    // Built once for all calls, since the three key names never change.
    static const IniName kName("ids_name"), kInfo("ids_info"), kShortName("ids_short_name");
    // The row names are converted once, outside the faction loop, because every block uses them
    // all.
    const std::vector<IniName> rowNames = IniNames(rows);
    for (std::size_t i = 0; i < factions.size(); ++i) {
        const IniName g(factions[i]);
        // A fresh reader per faction, pointed at that faction's section of the source file.
        IniBlockReader block(source);
        block.Select(g);
        AppendLine(out, "[Group]");
        AppendLine(out, "nickname = ", g.text);
        // The game expects this order: name, info, short name.
        for (const auto& [line, key] :
             {std::pair{"ids_name = ", &kName}, std::pair{"ids_info = ", &kInfo},
              std::pair{"ids_short_name = ", &kShortName}}) {
            out.append(line);
            // A missing ID key yields an empty value after "= ".
            block.Append(out, *key, "");
            out.append(kCrLf);
        }
        // Max is set before Value, so the current bar starts each faction from 0 against that
        // faction's row count.
        Report(progress.setCurrentMax, rowCount);
        Report(progress.setCurrentValue, 0);
        for (std::size_t r = 0; r < rowNames.size(); ++r) {
            const IniName& t = rowNames[r];
            Report(progress.setCurrentValue, static_cast<double>(r + 1));
            out.append("rep = ");
            // A missing reputation is written as "0.0"; the line reads "rep = <value>, <faction>".
            block.Append(out, t, "0.0");
            out.append(", ").append(t.text).append(kCrLf);
        }
        // A blank line closes each block.
        out.append(kCrLf);
        Report(progress.setOverallValue, static_cast<double>(i + 1));
    }

    try {
        // What WriteTextFile writes (the text and a CR LF), without its copy of the text.
        out.append(kCrLf);
        files::WriteFile(CompiledInitialWorldFile(), std::move(out));
    } catch (const RunTimeError& e) {
        // The protocol line below is only reached when the write succeeded, because this call
        // raises.
        RaiseOutputNotWritten(e, "compiled\\initialworld.ini", language);
    }
    WriteProtocol(kInitialWorldCreated);
}

} // namespace quorvel
