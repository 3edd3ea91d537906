#include "host/TSchemeLoad.h"

#include "client/CVorCliMod.h"
#include "client/CVorToolObject.h"

LoadState loadState(const CVorCliMod& module, const QString& errorBefore)
{
    if (module.moduleBusy() == 0)
        return LoadState::Shown;
    // A failed load leaves its job open; an error while tools still work may come from a step that the
    // load can do without.
    const QList<CVorToolObject*> tools = module.toolList();
    const bool working = std::any_of(tools.begin(), tools.end(), [](const CVorToolObject* tool) {
        return tool->state() == CVorToolObject::New || tool->state() == CVorToolObject::Running;
    });
    return !working && module.lastError() != errorBefore ? LoadState::Failed : LoadState::Loading;
}
