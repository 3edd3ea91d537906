/*
 * Decides what a module's request to run something leads to, without running anything itself. The
 * request's data is decoded and split at the first semicolon into a name and parameters, and the
 * kind of request then picks the module, file or function branch. Each branch answers with a
 * module to open and its command, or with a text saying why nothing opens. Module names go through
 * ownModule, which knows the modules this host can open.
 */
#include "host/THostRun.h"

#include "client/CStringParams.h"

#include <QTextCodec>

namespace {

// The name of a loader, not of a module to show; runModule looks into its parameters for the real
// one.
constexpr char cppModLoader[] = "VorCpp.modCpp";
constexpr const char* schemeSuffixes[] = {".xsde_", ".xsde"};

/// Modules write this text in the session's encoding, except where a caller chose UTF-8; only UTF-8
/// reads without a fault, unless the text is plain Latin, which reads alike in both.
QString decoded(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // Windows-1251 text with Cyrillic letters is rarely valid UTF-8, whereas almost any bytes read
    // as Windows-1251, so UTF-8 has to be tried first.
    if (state.invalidChars == 0)
        return utf8;
    return QTextCodec::codecForName("Windows-1251")->toUnicode(bytes);
}

THostRun notInstalled(const QString& text, bool newWindow)
{
    return {THostRun::NotInstalled, {}, {}, newWindow, text};
}

THostRun open(const QString& module, const QString& command, bool newWindow)
{
    return {THostRun::OpenModule, module, command, newWindow, {}};
}

THostRun runModule(const QString& name, const QString& parameters, bool newWindow)
{
    // A module named directly gets its parameters unchanged; the loader's are taken apart below.
    if (name.compare(cppModLoader, Qt::CaseInsensitive) != 0) {
        const QString module = ownModule(name);
        if (module.isEmpty())
            return notInstalled(
                QString::fromUtf8("Модуль «%1» не установлен на этом рабочем месте.").arg(name), newWindow);
        return open(module, parameters, newWindow);
    }
    // The loader of library modules names the library and the module in "cpp_mod"; the rest is theirs.
    CStringParams given(parameters, ',');
    const QString cppMod = given.getValue("cpp_mod");
    const QString module = ownModuleOfCppMod(cppMod);
    // The message names the module that was asked for, or the loader itself when "cpp_mod" is
    // missing or empty.
    if (module.isEmpty())
        return notInstalled(QString::fromUtf8("Модуль «%1» не установлен на этом рабочем месте.")
                                .arg(cppMod.isEmpty() ? name : cppMod),
                            newWindow);
    // The command is rebuilt without "cpp_mod", in whatever letter case that key came, so the
    // module sees just its own parameters.
    CStringParams rest;
    for (const QString& key : given.getKeys())
        if (key.compare("cpp_mod", Qt::CaseInsensitive) != 0)
            rest.setValue(key, given.getValue(key));
    return open(module, rest.getParams(','), newWindow);
}

THostRun runFile(const QString& file, const QString& parameters, bool newWindow)
{
    // Both suffixes are needed, since a name ending in ".xsde_" does not end in ".xsde".
    const bool scheme =
        std::any_of(std::begin(schemeSuffixes), std::end(schemeSuffixes), [&file](const char* suffix) {
            return file.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
        });
    if (!scheme)
        return notInstalled(
            QString::fromUtf8("Модуль для просмотра файла «%1» не установлен на этом рабочем месте.")
                .arg(file),
            newWindow);
    CStringParams command;
    command.setValue("FILE", file);
    // Parameters of a file request are separated by semicolons, while the module's command uses
    // commas; reading them into keys and writing them out again converts one to the other.
    const CStringParams extra(parameters, ';');
    for (const QString& key : extra.getKeys())
        command.setValue(key, extra.getValue(key));
    return open(HostModule::scheme, command.getParams(','), newWindow);
}

} // namespace

THostRun decideRun(int flag, const QByteArray& command, const QByteArray& data)
{
    const bool newWindow = flag == 1;
    const QString text = decoded(data);
    const int semicolon = text.indexOf(';');
    // Without a semicolon the position is -1, and left(-1) returns the whole text, so a bare name
    // works. With "schview;a;b" the name is "schview" and the parameters are "a;b".
    const QString name = text.left(semicolon).trimmed();
    const QString parameters = semicolon < 0 ? QString() : text.mid(semicolon + 1);
    const QByteArray kind = command.toUpper();
    // Checked before the kind, so a request without a name is malformed whatever its kind.
    if (name.isEmpty())
        return {THostRun::Malformed,
                {},
                {},
                newWindow,
                QString::fromUtf8("Не указано, что запустить (%1, «%2»).")
                    .arg(QString::fromLatin1(command), text)};
    if (kind == "RUN_MOD")
        return runModule(name, parameters, newWindow);
    if (kind == "RUN_FILE")
        return runFile(name, parameters, newWindow);
    if (kind == "RUN_FUN")
        return notInstalled(QString::fromUtf8("Функция «%1» не установлена на этом рабочем месте.").arg(name),
                            newWindow);
    return {THostRun::Malformed,
            {},
            {},
            newWindow,
            QString::fromUtf8("Неизвестный вид запуска «%1».").arg(QString::fromLatin1(command))};
}

QString ownModule(const QString& name)
{
    // Returns the constant's spelling and not the caller's: "SCHVIEW" comes back as "schView", so
    // later code can compare exactly.
    for (const char* module : {HostModule::scheme, HostModule::wall})
        if (name.compare(QLatin1String(module), Qt::CaseInsensitive) == 0)
            return QLatin1String(module);
    return {};
}

QString ownModuleOfCppMod(const QString& cppMod)
{
    // Splits at the first dot: "libVorScheme.schWall" gives "schWall". Another library, a value
    // without a dot or an unknown module gives an empty name.
    const int dot = cppMod.indexOf('.');
    if (dot < 0 || cppMod.left(dot).compare(HostModule::library, Qt::CaseInsensitive) != 0)
        return {};
    return ownModule(cppMod.mid(dot + 1));
}
