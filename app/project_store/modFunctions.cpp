/*
 * Holds the project-level operations of the program: creating a project's folder tree, listing the
 * projects, reading the faction registry, appending to a project's protocol log and reading list
 * files. The window is reached only through three hooks kept in one static Hooks object; each Set
 * function replaces one of them, and each is read at the moment it is used, so a hook may be set
 * or cleared at any time. CreateProject validates the name, makes the folders, refreshes the list
 * and logs the creation, turning any run-time error into a message through the message hook.
 */
#include "modFunctions.h"

#include <ctime>
#include <iostream>
#include <langinfo.h>
#include <locale.h>

#include "modINI.h"
#include "platform/errors/run_time_error.h"
#include "platform/files/files.h"
#include "platform/files/names.h"
#include "project_paths.h"
#include "txtReadWrite.h"

namespace quorvel {

namespace files = platform::files;
using platform::RunTimeError;

const char* const kProgramTitle = "Quorvel";

namespace {

// An empty member means the fallback: standard error for messages, no notification for the list,
// the system clock for protocol entries.
struct Hooks {
    MessageSink message;
    ProjectListSink projectList;
    ProtocolClock clock;
};

Hooks& TheHooks()
{
    // A function-local static, built on first use, so a Set call made before any other code here
    // still finds the object in place.
    static Hooks hooks;
    return hooks;
}

void ShowMessage(const std::string& prompt, int buttons)
{
    // The button and icon value only reaches a sink; the standard-error fallback prints the prompt
    // alone.
    if (TheHooks().message)
        TheHooks().message(prompt, buttons, kProgramTitle);
    else
        std::cerr << kProgramTitle << ": " << prompt << '\n';
}

// Refuses what would leave "projects" or what Windows would not accept as a folder name,
// and a name starting with a point: this system hides such folders, so the project list
// would never show the project.
void CheckProjectName(const std::string& name)
{
    if (name.empty())
        platform::Raise(75);
    // A leading point also refuses "." and ".."; for instance "a." or "a " are refused for their
    // last character.
    if (name.front() == '.' || name.back() == ' ' || name.back() == '.')
        platform::Raise(52);
    for (char c : name) {
        // The cast keeps bytes from 0x80 up, such as accented letters, from turning negative and
        // being refused as control characters.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos)
            platform::Raise(52);
    }
}

// Formats with the system locale's (LC_TIME of the environment) date or time form.
std::string FormatTime(const std::tm& tm, nl_item form)
{
    // The empty name takes LC_TIME from the environment; the "C" locale is the fallback when that
    // fails, and the locale is freed once the text is made.
    locale_t loc = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!loc)
        loc = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    char buffer[128];
    // strftime_l returns 0 when the result does not fit the 128-byte buffer, which gives an empty
    // string here.
    const std::size_t n = ::strftime_l(buffer, sizeof buffer, ::nl_langinfo_l(form, loc), &tm, loc);
    ::freelocale(loc);
    return files::Utf8ToCp1252(std::string(buffer, n));
}

void WriteProtocolOf(const std::string& project, const std::string& sText)
{
    const Path file = ProtocolFileOf(project);
    // A set clock replaces the system clock so that the time written in the entry can be fixed.
    const auto now = TheHooks().clock ? TheHooks().clock() : std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    const std::string entry =
        FormatTime(tm, D_FMT) + "    " + FormatTime(tm, T_FMT) + ": " + sText + "\r\n";
    try {
        AppendTextFile(file, entry);
    } catch (const RunTimeError&) {
        // Rewriting an existing log would wipe its history.
        if (files::FileExists(file))
            throw;
        // Reached only when appending failed and there is no file yet; if this write fails too,
        // its error goes to the caller.
        WriteTextFile(file, entry);
    }
}

} // namespace

void SetMessageSink(MessageSink sink)
{
    TheHooks().message = std::move(sink);
}

void SetProjectListSink(ProjectListSink sink)
{
    TheHooks().projectList = std::move(sink);
}

void SetProtocolClock(ProtocolClock clock)
{
    TheHooks().clock = std::move(clock);
}

void CreateProject(const std::string& sName)
{
    // Parent folders are listed before their children, so "emphaty" is made ahead of "emphaty"
    // then "new".
    static const std::vector<std::vector<const char*>> subFolders = {
        {"emphaty"}, {"emphaty", "new"}, {"faction_prop"}, {"initialworld"},
        {"XML"},     {"Protocol"},       {"compiled"},     {"misc"},
    };
    try {
        CheckProjectName(sName);
        const Path project = ProjectFolder(sName);
        files::CreateFolder(project);
        for (const auto& relative : subFolders) {
            Path folder = project;
            for (const char* component : relative)
                folder = folder / component;
            files::CreateFolder(folder);
        }
        // The list is refreshed before the protocol entry, so a failing protocol write still
        // leaves the new project listed, with the error shown as a message.
        RefreshProjectList();
        WriteProtocolOf(sName, "Project created.");
    } catch (const RunTimeError& e) {
        ShowMessage("An error occured during create your project.\r\nError " +
                        std::to_string(e.number()) + ": " + e.description(),
                    vbCritical | vbOKOnly);
    }
}

std::vector<std::string> RefreshProjectList()
{
    std::vector<std::string> names = files::ListFolders(ProjectsFolder());
    if (TheHooks().projectList)
        TheHooks().projectList(names);
    return names;
}

std::optional<std::vector<FactionRow>> LoadFactionList()
{
    try {
        const Path registry = FactionRegistryFile();
        // A missing registry gives nullopt, not an empty vector, so the window can tell it from a
        // registry with no sections.
        if (!files::FileExists(registry))
            return std::nullopt;
        std::vector<FactionRow> rows;
        const std::string text = files::ReadFile(registry);
        for (const std::string_view line : files::Lines(text)) {
            if (line.empty() || line.front() != '[' || line.back() != ']')
                continue;
            std::string key;
            // Every bracket is removed, not only the outer two: "[Orks]" gives "Orks" and "[a]b]"
            // gives "ab".
            for (char c : line) {
                if (c != '[' && c != ']')
                    key.push_back(c);
            }
            // Each field is looked up with ReadIni in the same file, with "[ERROR]" and "0.0"
            // standing in for missing keys.
            rows.push_back({key, ReadIni(key, "grp", "[ERROR]", registry),
                            ReadIni(key, "Rep", "0.0", registry)});
        }
        return rows;
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

void WriteProtocol(const std::string& sText)
{
    // The active project is looked up on each call, so the entry goes to whichever project is
    // active at that moment.
    WriteProtocolOf(ActiveProject(), sText);
}

std::vector<std::string> LoadListFromFile(const Path& sFile)
{
    std::vector<std::string> items;
    try {
        if (!files::FileExists(sFile))
            return items;
        const std::string text = files::ReadFile(sFile);
        for (const std::string_view line : files::Lines(text)) {
            if (!line.empty())
                items.emplace_back(line);
        }
    } catch (const RunTimeError&) {
    }
    return items;
}

bool FileExists(const Path& sFile)
{
    return files::FileExists(sFile);
}

} // namespace quorvel
