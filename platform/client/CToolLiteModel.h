#pragma once

#include "client/CLiteModel.h"
#include "client/CVorToolObject.h"

#include <QSet>

#include <memory>

/// Reads the lite model of a few objects: each one's records in every table that holds it. Once the tool
/// is done, `result` holds them, and the caller may take it over.
class CToolLiteModel : public CVorToolObject
{
    Q_OBJECT

public:
    explicit CToolLiteModel(CVorCliMod* module);

    QSet<QString> keys;
    std::unique_ptr<CLiteModel> result;

protected:
    void run() override;

private:
    void GetLiteModel();
};
