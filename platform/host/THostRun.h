#pragma once

#include <QByteArray>
#include <QString>

/// What the host does on a module's request to run something (host call 64).
struct THostRun {
    enum Kind { OpenModule, NotInstalled, Malformed };

    Kind kind = Malformed;
    /// For `OpenModule`: "schView" or "schWall", spelt so.
    QString module;
    /// For `OpenModule`: the command the module gets; may be empty.
    QString command;
    /// The caller asked for a window of its own (Ctrl held) rather than one already open.
    bool newWindow = false;
    /// For `NotInstalled` and `Malformed`: what the dispatcher or the log is told, in Russian.
    QString text;

    bool operator==(const THostRun&) const = default;
};

namespace HostModule {
constexpr char scheme[] = "schView";
constexpr char wall[] = "schWall";
/// The base name of our plug-in's file, as a module's profile names it in "cpp_mod".
constexpr char library[] = "libVorScheme";
} // namespace HostModule

/// The decision for a request to run: `command` is "RUN_MOD", "RUN_FILE" or "RUN_FUN"; `data` is
/// "name[;parameters]" in the session's encoding or in UTF-8.
THostRun decideRun(int flag, const QByteArray& command, const QByteArray& data);

/// "schView" or "schWall" for one of our module names in any letter case, else empty.
QString ownModule(const QString& name);

/// Of a profile's "cpp_mod" value "library.module": the module when the library is ours, else empty.
QString ownModuleOfCppMod(const QString& cppMod);
