#pragma once

#include "data/TResult.h"

#include <QLibrary>

#include <functional>
#include <memory>

class CVorCliApp;
class CVorCliMod;

/// How a host makes a module: from its application object and the module's name in Windows-1251.
using ModuleFactory = std::function<CVorCliMod*(CVorCliApp*, const char*)>;

/// The plug-in library that offers the modules, loaded once for the process. It owns the library; the
/// modules it makes belong to the host, and must be gone before it unloads.
class CModuleLibrary
{
public:
    /// The library "libVorScheme.so" beside the program: in its folder's neighbour "lib".
    static QString defaultPath();

    /// Loads the library and finds its factory, or says in Russian why not.
    static TResult<std::unique_ptr<CModuleLibrary>> load(const QString& path);

    /// Null for a name that the library offers no module for.
    ModuleFactory factory() const;

    /// What modules are given as the library that made them.
    QLibrary* library() { return &m_library; }

private:
    using Entry = CVorCliMod* (*)(CVorCliApp*, const char*);
    CModuleLibrary() = default;

    QLibrary m_library;
    Entry m_entry = nullptr;
};

/// The name as the factory takes it.
QByteArray moduleNameBytes(const QString& name);
