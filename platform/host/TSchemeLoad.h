#pragma once

#include <QString>

class CVorCliMod;

/// How far a module has come with the load that a command started, as a picture run must know it.
enum class LoadState { Loading, Shown, Failed };

/// A load is the module's job: it is shown once the job has ended; it has failed once the module has
/// reported an error other than `errorBefore` and no tool of the job is left at work.
LoadState loadState(const CVorCliMod& module, const QString& errorBefore);
