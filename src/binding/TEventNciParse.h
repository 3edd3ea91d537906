#pragma once

#include "data/NURData.h"

#include <QString>

struct NUXCliParam;

/// A reference-data change event as its handlers read it: the code, the changed object's key, the
/// class of that object and the changed row, whose marks tell which fields changed. The texts point
/// into the message, which must outlive the parser; the row and its type belong to the parser.
class TEventNciParse
{
public:
    explicit TEventNciParse(NUXCliParam* prm);
    TEventNciParse(const TEventNciParse&) = delete;
    TEventNciParse& operator=(const TEventNciParse&) = delete;

    /// Whether the event's row has the field and marks it changed.
    bool isChanged(int field) const;
    /// The changed row's field, or null when the row has no such field.
    const NURField* field(int number) const;

    NUXCliParam* prm;
    qint32 code = 0;
    const char* objKey = "";
    const char* captionText = "";
    QString className; ///< Empty unless the caption names it before a ",".
    NURType recType;   ///< Named "NCI"; empty when the event carries no row.
    NURData rec;
};
