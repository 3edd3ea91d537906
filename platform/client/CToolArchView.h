#pragma once

#include "client/CVorToolObject.h"
#include "client/TToolArchView.h"

#include <memory>

/// Reads how the site shows values by their text group, for a scheme that is being loaded. Once the tool
/// is done, `result` holds what it read; the caller takes it over.
class CToolArchView : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CToolArchView(CVorCliMod* module);

    std::unique_ptr<TToolArchView> result;

protected:
    void run() override;

private:
    void GetArchView();
};
