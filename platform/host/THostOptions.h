#pragma once

#include "data/TResult.h"

#include <QString>
#include <QStringList>

/// What the workstation was asked to do at its start.
struct THostOptions {
    /// Empty: the default site in the user's data folder, the demonstration site.
    QString site;
    /// Opened in a scheme module of every workstation.
    QString scheme;
    int workstations = 1;
    /// Empty: run for the dispatcher. Otherwise write a picture of the first window there, then end.
    QString screenshot;
    bool help = false;
};

/// The options of a command line without the program's name. A mistake is answered in Russian, naming
/// the option.
TResult<THostOptions> parseHostOptions(const QStringList& arguments);

/// The help text, in Russian.
QString hostHelp();

/// So many windows fit one server and one screen.
constexpr int maxWorkstations = 16;
