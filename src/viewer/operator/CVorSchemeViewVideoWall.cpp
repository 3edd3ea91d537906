#include "viewer/CVorSchemeView.h"

#include "client/CStringParams.h"
#include "client/CVorCliApp.h"
#include "scheme/view/CSchView.h"

#include <QAction>
#include <QMenu>

// The viewer meets the video wall only through the host: it hands its scheme to every wall module.

namespace {

bool isWall(const CVorCliMod* module)
{
    return module->moduleName().compare(QLatin1String("schWall"), Qt::CaseInsensitive) == 0;
}

QString fixed(double value)
{
    return QStringLiteral("%1").arg(value, 0, 'f', 2);
}

} // namespace

bool CVorSchemeView::createVideoWallMenu(QMenu* menu)
{
    menu->addAction(actVideoWall);
    const QList<CVorCliMod*> modules = app() ? app()->modules() : QList<CVorCliMod*>();
    actVideoWall->setEnabled(std::any_of(modules.begin(), modules.end(), isWall));
    return true;
}

void CVorSchemeView::slot_VideoWall()
{
    if (!schemeView || !app())
        return;
    const QPointF scroll = schemeView->getScrollPos();
    CStringParams params;
    params.setValue(QStringLiteral("file"), schemeFileName);
    params.setValue(QStringLiteral("caption"), caption());
    params.setValue(QStringLiteral("scale"), fixed(double(schemeView->getScale())));
    params.setValue(QStringLiteral("posX"), fixed(scroll.x()));
    params.setValue(QStringLiteral("posY"), fixed(scroll.y()));
    const QString value = params.getParams(u',');
    for (CVorCliMod* module : app()->modules())
        if (isWall(module))
            module->SetParamMod(QStringLiteral("open"), value);
}
