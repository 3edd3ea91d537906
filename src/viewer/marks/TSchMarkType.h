#pragma once

#include "scheme/marks/Mark_struct.h"

#include <QString>

#include <vector>

class CNUArray;
struct NURData;

/// The look that a row of the server's "MarkType" gives a mark, read alike when a mark is placed and
/// when one is offered for setting.
namespace TSchMarkType {

/// Fills `kind`, `caption`, `flags` and, by kind, a text mark's font and colours or an image mark's
/// poster name, relative to the posters folder, and first scale step. The mark's own text is the
/// caller's: the type holds only the text a new mark starts with.
void describe(const NURData* type, Mark_struct& mark);

/// The text a new text mark starts with; empty for an image mark.
QString defaultText(const NURData* type);

/// The poster library of a workstation whose root folder is `rootDir`, ending in "/".
QString postersFolder(const QString& rootDir);

/// The params key of a text mark's font style, a list in square brackets such as "[fsBold]".
inline constexpr char fontStyleKey[] = "FontStyle";

} // namespace TSchMarkType

/// The marks that one equipment object may carry, as the catalogue offers them: the groups in the order
/// of the first type of each, and one fresh record for each type allowed for the equipment's class.
struct TSchMarkOffer {
    struct Group {
        QString key;
        QString caption;
    };

    /// `classTypes` must have its key 1 on "ClassName;MarkTypeKey".
    static TSchMarkOffer of(const CNUArray& types, const CNUArray& classTypes, const CNUArray& groups,
                            const QString& className, int rtid);

    std::vector<Group> groups;
    std::vector<Mark_struct> marks;
};
