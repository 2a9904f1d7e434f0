#include "empathy_compiler.h"

#include <algorithm>
#include <optional>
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

const char* const kEmpathyCompiled = "Emphaty.ini compiled...";

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The faction's reputation file; none for a key that cannot be part of a file name.
std::optional<Path> ReputationFileOf(const std::string& key)
{
    try {
        return ReputationFile(key);
    } catch (const RunTimeError& e) {
        if (e.number() == 52)
            return std::nullopt;
        throw;
    }
}

// The original built each block in "emphaty\new\<key>.tmp"; one left behind by an
// interrupted run goes now. Failing to remove it harms nothing.
void RemoveScratchFile(const std::string& key)
{
    try {
        const Path scratch = EmpathyScratchFile(key);
        if (files::FileExists(scratch))
            files::DeleteFile(scratch);
    } catch (const RunTimeError&) {
    }
}

void Line(std::string& out, std::string_view left, std::string_view right)
{
    out.append(left).append(right).append(kCrLf);
}

void AppendBlock(std::string& out, const IniName& g, const std::vector<IniName>& rows,
                 const Path& factors, const EmpathyProgress& progress)
{
    static const IniName kDestruction("o_d"), kSuccess("r_m_s"), kFailure("r_m_f"),
        kAbortion("r_m_a"), kRep("rep");
    out.append(kCrLf).append(kCrLf);
    Line(out, "[RepChangeEffects]", "");
    Line(out, "group = ", g.text);
    IniBlockReader factor(factors);
    factor.Select(g);
    for (const auto& [event, key] : {std::pair{"event = object_destruction, ", &kDestruction},
                                     std::pair{"event = random_mission_success, ", &kSuccess},
                                     std::pair{"event = random_mission_failure, ", &kFailure},
                                     std::pair{"event = random_mission_abortion, ", &kAbortion}}) {
        out.append(event);
        factor.Append(out, *key, "0.0");
        out.append(kCrLf);
    }

    // A missing file gives every row the default; asking it once spares a name search of
    // its folder per row.
    std::optional<Path> reps = ReputationFileOf(g.text);
    if (reps && !files::FileExists(*reps))
        reps.reset();
    std::optional<IniBlockReader> rates;
    if (reps)
        rates.emplace(*reps);
    Report(progress.setCurrentMax, static_cast<double>(rows.size()));
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const IniName& t = rows[j];
        if (t.text != g.text) {
            out.append("emphaty_rate = ").append(t.text).append(", ");
            if (rates) {
                rates->Select(t);
                rates->Append(out, kRep, "0.0");
            } else {
                out.append("0.0");
            }
            out.append(kCrLf);
        }
        Report(progress.setCurrentValue, static_cast<double>(j + 1));
    }
    // The one CR LF more that every append of the original added.
    out.append(kCrLf);
}

// The text is moved into the file layer: at tens of megabytes a copy would be the biggest
// thing the compile holds.
void WriteOutput(const Path& file, std::string text, Language language)
{
    try {
        if (!text.empty())
            files::WriteFile(file, std::move(text));
        else if (files::FileExists(file))
            files::DeleteFile(file);
    } catch (const RunTimeError& e) {
        RaiseOutputNotWritten(e, "compiled\\emphaty.ini", language);
    }
}

// Each faction's reputation file is read for its own block alone. Kept parsed, a whole budget
// of them would stay beside the output as it grows to hundreds of megabytes. The factors file,
// read for every block, stays kept as the one file the compile reads again and again.
class LeanParsedFiles {
public:
    LeanParsedFiles()
        : m_budget(files::ParsedBudget())
    {
        files::SetParsedBudget(std::min(m_budget, kDuringCompile));
        files::ReleaseFreedMemory();
    }
    ~LeanParsedFiles() { files::SetParsedBudget(m_budget); }
    LeanParsedFiles(const LeanParsedFiles&) = delete;
    LeanParsedFiles& operator=(const LeanParsedFiles&) = delete;

private:
    static constexpr std::size_t kDuringCompile = std::size_t(4) << 20;
    std::size_t m_budget;
};

} // namespace

void CompileEmpathy(const std::vector<std::string>& factions, const std::vector<std::string>& rows,
                    const EmpathyProgress& progress, Language language)
{
    if (ActiveProject().empty())
        return;
    const Path factors = EmpathyFile();
    const Path output = CompiledEmpathyFile();

    Report(progress.setOverallMax, static_cast<double>(factions.size()) - 1);
    // The original built each block in a scratch file in "emphaty\new": without that folder
    // its first block could not be begun, and the compile stopped there, logging nothing.
    if (!factions.empty() && !files::FolderExists(factors.Parent()))
        throw RunTimeError(76, platform::ErrorDescription(76) + " (emphaty\\new)");
    // A large mod's file runs to tens of megabytes: grown by doubling, it would be copied
    // over and over.
    std::size_t perBlock = 256;
    for (const std::string& t : rows)
        perBlock += t.size() + 24;
    const LeanParsedFiles lean;
    std::string out;
    files::ReserveLarge(out, factions.size() * perBlock);
    const std::vector<IniName> rowNames = IniNames(rows);
    for (std::size_t i = 0; i < factions.size(); ++i) {
        RemoveScratchFile(factions[i]);
        AppendBlock(out, IniName(factions[i]), rowNames, factors, progress);
        Report(progress.setOverallValue, static_cast<double>(i));
    }
    WriteOutput(output, std::move(out), language);
    WriteProtocol(kEmpathyCompiled);
}

} // namespace quorvel
