#include "viewer/CVorSchemeView.h"

#include "client/CVorCliApp.h"
#include "client/CVorToolObject.h"
#include "scheme/view/CSchView.h"

#include <QFileInfo>
#include <QLibrary>
#include <QToolBar>

#include <cmath>
#include <limits>

// The named parameters, the command, the profile and the state string that the host gives and keeps.

namespace {

bool is(const QString& name, const char* wanted)
{
    return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

/// The parameters that wait while the host restructures the module.
constexpr const char* queuedWhileBusy[] = {"STATEPRF", "STATEWIN", "SCALE", "POSX", "POSY", "TOOLBAR"};

/// The window parameters that a command may carry for the scheme it opens; they apply once it is shown.
constexpr const char* commandWindowParams[] = {"toolbar", "scale", "posx", "posy"};

QString number(double value)
{
    return QString::number(value, 'f', 0);
}

/// The file name of the host's library of this module, up to its first dot.
QString libraryBaseName(const QLibrary* library)
{
    return QFileInfo(library->fileName()).fileName().section(u'.', 0, 0);
}

} // namespace

int CVorSchemeView::SetParamMod(const QString& name, const QString& value)
{
    for (const char* queued : queuedWhileBusy)
        if (is(name, queued) && moduleBusy() != 0) {
            pendingParams.append({name, value});
            return 1;
        }

    if (is(name, "COMMAND"))
        return SetParamCommand(value);
    if (is(name, "STATEPRF"))
        return SetParamProfile(value);
    if (is(name, "STATEWIN")) {
        SetParamState(value);
        return 1;
    }
    if (is(name, "SCALE")) {
        applyScale(value);
        return 1;
    }
    if (is(name, "POSX") || is(name, "POSY")) {
        const QPointF position = schemeView->getScrollPos();
        const double asNumber = value.toDouble();
        // A position that no scroll bar can hold is no position.
        if (!(std::fabs(asNumber) <= std::numeric_limits<int>::max()))
            return 1;
        const int given = int(asNumber);
        if (is(name, "POSX"))
            schemeView->setScrollPos(given, int(position.y()));
        else
            schemeView->setScrollPos(int(position.x()), given);
        return 1;
    }
    if (is(name, "TOOLBAR")) {
        bool isNumber = false;
        const int asNumber = value.toInt(&isNumber);
        if (is(value, "true") || (isNumber && asNumber != 0))
            showToolBars(true);
        else if (is(value, "false") || value == QLatin1String("0"))
            showToolBars(false);
        return 1;
    }
    if (is(name, "OBJECT")) {
        cmdParams.setValue(name, value);
        return 1;
    }
    return CVorCliMod::SetParamMod(name, value);
}

void CVorSchemeView::applyScale(const QString& value)
{
    if (is(value, "all") || value == QLatin1String("0"))
        return schemeView->zoomFitSize();
    if (is(value, "width") || value == QLatin1String("-1"))
        return schemeView->zoomFitWidth();
    if (is(value, "height") || value == QLatin1String("-2"))
        return schemeView->zoomFitHeight();
    float scale = value.toFloat() / 100;
    if (scale == 0)
        scale = 1.0f;
    LogFile(5, QStringLiteral("SetParamMod"),
            QStringLiteral("*** SCALE=%1 (%2)").arg(number(scale * 100), schemeFileName));
    schemeView->setScale(scale);
    LogFile(5, QStringLiteral("SetParamMod"),
            QStringLiteral("+++ SCALE=%1").arg(number(schemeView->getScale() * 100)));
}

void CVorSchemeView::showToolBars(bool shown)
{
    // The archive-time and new-version bars come and go with what they tell of.
    for (QToolBar* toolBar : {fileToolBar, timeToolBar, scaleToolBar, schemeToolBar})
        toolBar->setVisible(shown);
}

void CVorSchemeView::GetParamMod(const QString& name, QString& value)
{
    if (is(name, "FILENAME"))
        value = schemeFileName;
    else if (is(name, "SCALE")) {
        value = number(schemeView->getScale() * 100);
        LogFile(5, QStringLiteral("GetParamMod"),
                QStringLiteral("*** SCALE=%1 (%2)").arg(value, schemeFileName));
    } else if (is(name, "POSX"))
        value = number(schemeView->getScrollPos().x());
    else if (is(name, "POSY"))
        value = number(schemeView->getScrollPos().y());
    else if (is(name, "CAPTION"))
        value = caption();
    else
        CVorCliMod::GetParamMod(name, value);
}

int CVorSchemeView::SetParamCommand(const QString& command)
{
    // A load under way keeps its names: its tools and its showing step still read them.
    if (!toolList().isEmpty())
        return -1;
    cmdParams.setParams(command, u',');
    const QString topology = cmdParams.getValue(QStringLiteral("topology"));
    bool isNumber = false;
    if (!topology.isEmpty() && topology.toInt(&isNumber) == 0 && isNumber) {
        topologyGround = false;
        // Setting the check state does not trigger the action, so the colouring's slot stays out of it.
        if (actTopologyGround)
            actTopologyGround->setChecked(false);
    }

    const QString file = cmdParams.getValue(QStringLiteral("FILE"));
    if (file.isEmpty())
        return -1;
    // Only the name counts: a commanded scheme always comes from the forms folder.
    schemeFileName = QFileInfo(file).fileName();
    setCaption(schemeFileName);
    schemeDir = QStringLiteral("%1%2/%3/.xsde_/").arg(app() ? app()->rootDir : QString(), "files", "forms");
    openedByCommand = true;
    doSchLoad();
    return 1;
}

int CVorSchemeView::SetParamProfile(const QString& profile)
{
    return SetParamCommand(profile);
}

QString CVorSchemeView::GetParamProfile()
{
    if (!library())
        return {};
    CStringParams profile(u'"');
    profile.setValue(QStringLiteral("cpp_mod"),
                     QStringLiteral("%1.%2").arg(libraryBaseName(library()), moduleName()));
    profile.setValue(QStringLiteral("file"), schemeDir + schemeFileName);
    profile.setValue(QStringLiteral("scale"), QString::number(schemeView->getScale() * 100, 'g', 6));
    const QPointF position = schemeView->getScrollPos();
    profile.setValue(QStringLiteral("posX"), QString::number(position.x(), 'g', 6));
    profile.setValue(QStringLiteral("posY"), QString::number(position.y(), 'g', 6));
    return profile.getParams(u',');
}

QString CVorSchemeView::GetParamState()
{
    if (!library())
        return {};
    CStringParams state(u'"');
    state.setValue(QStringLiteral("cpp_mod"), QStringLiteral("%1.schView").arg(libraryBaseName(library())));
    state.setValue(QStringLiteral("file"), schemeDir + schemeFileName);
    return state.getParams(u',');
}

void CVorSchemeView::doSchParamsSet()
{
    for (const char* key : commandWindowParams)
        if (cmdParams.keyExist(QLatin1String(key)))
            pendingParams.append({QLatin1String(key), cmdParams.getValue(QLatin1String(key))});
}
