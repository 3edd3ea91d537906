#pragma once

#include <QApplication>
#include <QTemporaryDir>

/// For targets that draw or use fonts: a widget application on the offscreen platform, made once and
/// kept for the whole run, that reaches none of the user's settings or data.
inline void fuzzApplication(int* argc, char*** argv)
{
    static QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed, so that what the platform plug-in holds stays reachable rather than leaked.
    static const QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application);
}
