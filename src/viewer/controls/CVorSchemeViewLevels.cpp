#include "viewer/CVorSchemeView.h"

#include "client/CVorCliApp.h"
#include "scheme/CSchModel.h"
#include "viewer/controls/TSchDetailLevels.h"

#include <QSettings>

// The detail levels that the dispatcher shows or hides, kept for each scheme file in the host's settings.

namespace {

QString levelsSetting(const QString& moduleName, const QString& schemeFileName)
{
    return QStringLiteral("%1/SCH_%2").arg(moduleName, schemeFileName);
}

} // namespace

void CVorSchemeView::SaveSchParams()
{
    if (!app() || !schemeModel)
        return;
    app()->settings().setValue(levelsSetting(moduleName(), schemeFileName),
                               detailLevelsText(schemeModel->getDetailLevels()));
}

void CVorSchemeView::LoadSchParams()
{
    if (!app() || !schemeModel)
        return;
    const QString text = app()->settings().value(levelsSetting(moduleName(), schemeFileName)).toString();
    const QList<DETAIL_LEVEL_struct*> levels = schemeModel->getDetailLevels();
    if (applyDetailLevels(text, levels) > 0)
        schemeModel->setDetailLevelsVisibility(levels);
}
