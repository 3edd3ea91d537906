#include "client/CVorCliMod.h"
#include "viewer/CVorSchemeView.h"
#include "wall/CSchWall.h"

#include <QTextCodec>

namespace {

using Maker = CVorCliMod* (*)(CVorCliApp*);

/// The modules that the library offers, by the names the host asks for them in any letter case.
constexpr struct {
    const char* name;
    Maker make;
} modules[] = {
    {"schView", [](CVorCliApp* app) -> CVorCliMod* { return new CVorSchemeView(app); }},
    {"schWall", [](CVorCliApp* app) -> CVorCliMod* { return new CSchWall(app); }},
};

} // namespace

/// A new module of that name, which then belongs to the host, or null.
extern "C" Q_DECL_EXPORT CVorCliMod* CppCliModule(CVorCliApp* app, const char* name)
{
    QTextCodec* codec = QTextCodec::codecForName("Windows-1251");
    if (!name || !*name || !codec)
        return nullptr;
    const QString wanted = codec->toUnicode(name);
    for (const auto& [offered, make] : modules)
        if (wanted.compare(QLatin1String(offered), Qt::CaseInsensitive) == 0)
            return make ? make(app) : nullptr;
    return nullptr;
}
