/*
 * Builds every program and project path from one shared State holding the program folder and the
 * active project name. The program folder is cached on first use unless SetProgramFolder set it
 * earlier. Each active-project file goes through ProjectFolder, so it raises 76 while no project
 * is active. Files named after a faction key run CheckFactionKey before the key joins a path.
 */
#include "project_paths.h"

#include <climits>
#include <unistd.h>

#include "platform/errors/run_time_error.h"

namespace quorvel {

namespace {

struct State {
    Path programFolder;
    std::string activeProject;
};

// A function-local static made on first use, so every function here shares one program folder and
// one active name.
State& TheState()
{
    static State state;
    return state;
}

// A failed readlink gives "."; an executable directly under the root, such as "/tool", gives "/"
// rather than "".
std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string exe(buffer, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    return slash == 0 ? "/" : exe.substr(0, slash);
}

// Appends the components in order, so {"emphaty", "new", "grp.ini"} gives
// projects/<active>/emphaty/new/grp.ini.
Path InActive(std::initializer_list<const char*> relative)
{
    Path p = ActiveProjectFolder();
    for (const char* component : relative)
        p = p / component;
    return p;
}

} // namespace

Path ProgramFolder()
{
    State& s = TheState();
    // The executable's folder is looked up only when SetProgramFolder has not run first.
    if (s.programFolder.empty())
        s.programFolder = Path::Native(ExecutableFolder());
    return s.programFolder;
}

void SetProgramFolder(const std::string& nativeFolder)
{
    TheState().programFolder = Path::Native(nativeFolder);
}

Path ProjectsFolder()
{
    return ProgramFolder() / "projects";
}

Path ProjectFolder(const std::string& name)
{
    if (name.empty())
        platform::Raise(76);
    return ProjectsFolder() / name;
}

const std::string& ActiveProject()
{
    return TheState().activeProject;
}

void SetActiveProject(const std::string& name)
{
    TheState().activeProject = name;
}

Path ActiveProjectFolder()
{
    return ProjectFolder(ActiveProject());
}

Path FactionRegistryFile()
{
    return InActive({"misc", "factions.ini"});
}
Path FactionPropertiesFile()
{
    return InActive({"faction_prop", "grp.ini"});
}
Path EmpathyFile()
{
    return InActive({"emphaty", "new", "grp.ini"});
}
Path InitialWorldFile()
{
    return InActive({"initialworld", "grp.ini"});
}
Path CompiledFactionPropFile()
{
    return InActive({"compiled", "faction_prop.ini"});
}
Path CompiledEmpathyFile()
{
    return InActive({"compiled", "emphaty.ini"});
}
Path CompiledInitialWorldFile()
{
    return InActive({"compiled", "initialworld.ini"});
}
Path ProtocolFile()
{
    return ProtocolFileOf(ActiveProject());
}

Path ProtocolFileOf(const std::string& project)
{
    return ProjectFolder(project) / "protocol" / "protocol.txt";
}

void CheckFactionKey(const std::string& key)
{
    // The explicit length of 5 keeps the NUL in the set, which a bare literal would end at.
    if (key == "." || key == ".." ||
        key.find_first_of(std::string("/\\\r\n\0", 5)) != std::string::npos)
        platform::Raise(52);
}

std::string FactionListFileName(FactionList list, const std::string& key)
{
    // Indexed by the enum's order, so Voice with key "Red" gives "Voicelist_Red.lst"; the key is
    // not checked here.
    static const char* const prefixes[] = {"Shiplist_", "Voicelist_", "Bodylist_", "Scanlist_",
                                           "Formationlist_"};
    return prefixes[static_cast<int>(list)] + key + ".lst";
}

Path FactionListFile(FactionList list, const std::string& key)
{
    CheckFactionKey(key);
    return InActive({"faction_prop"}) / FactionListFileName(list, key);
}

Path ReputationFile(const std::string& key)
{
    CheckFactionKey(key);
    return InActive({"emphaty", "new"}) / ("reps_" + key + ".facts");
}

Path EmpathyScratchFile(const std::string& key)
{
    CheckFactionKey(key);
    return InActive({"emphaty", "new"}) / (key + ".tmp");
}

} // namespace quorvel
