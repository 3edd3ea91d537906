/*
 * Loads the module plug-in and resolves its one entry function, so that an object handed out by
 * load() has both and factory() can simply wrap the function pointer.
 */
#include "host/CModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextCodec>

namespace {

constexpr char fileName[] = "libVorScheme.so";
constexpr char entryName[] = "CppCliModule";

} // namespace

QString CModuleLibrary::defaultPath()
{
    // A program in /opt/app/bin gives /opt/app/bin/../lib/libVorScheme.so, which load() cleans to
    // /opt/app/lib/libVorScheme.so.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/") + fileName);
}

TResult<std::unique_ptr<CModuleLibrary>> CModuleLibrary::load(const QString& path)
{
    std::unique_ptr<CModuleLibrary> result(new CModuleLibrary);
    result->m_library.setFileName(QDir::cleanPath(path));
    if (!result->m_library.load())
        return TFailure{QString::fromUtf8("Не удалось загрузить библиотеку модулей «%1»: %2")
                            .arg(QDir::cleanPath(path), result->m_library.errorString())};
    result->m_entry = reinterpret_cast<Entry>(result->m_library.resolve(entryName));
    if (!result->m_entry)
        return TFailure{QString::fromUtf8("В библиотеке модулей «%1» нет функции %2.")
                            .arg(QDir::cleanPath(path), QLatin1String(entryName))};
    return result;
}

ModuleFactory CModuleLibrary::factory() const
{
    return m_entry;
}

QByteArray moduleNameBytes(const QString& name)
{
    // Characters that Windows-1251 lacks are replaced, so two names that differ only in those may
    // give the same bytes.
    return QTextCodec::codecForName("Windows-1251")->fromUnicode(name);
}
