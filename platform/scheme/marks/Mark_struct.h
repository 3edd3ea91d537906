#pragma once

#include <QColor>
#include <QString>

class CSchZironBaseItem;

/// One mark on a scheme as the model draws it: a poster image or a styled text on an equipment object,
/// with its position, turn and size step. The viewer builds one per placement; the model keeps its own
/// copy, whose `item` it fills.
struct Mark_struct {
    /// Bits of `flags`.
    enum Flag { Hidden = 1, CanRotate = 2, NoMove = 4, OffTU = 8 };

    /// Values of `kind`.
    static QString textKind() { return QStringLiteral("text"); }
    static QString imageKind() { return QStringLiteral("imageFile"); }

    CSchZironBaseItem* item = nullptr;
    bool editable = true;
    /// Scene coordinates.
    double x = 0;
    double y = 0;
    /// Clockwise degrees, a multiple of 90.
    int angle = 0;
    /// -7 to 7; 0 is the natural size.
    int scaleStep = 0;
    QString keyLink;
    QString comment;
    QString reservedText;
    /// The marked equipment's runtime id.
    int rtid = 0;
    QString markType;
    QString caption;
    QString kind;
    QString groupKey;
    int flags = 0;
    QString text;
    /// "fsBold" is bold, empty is normal.
    QString fontStyle;
    QString fontFamily;
    int fontSize = 16;
    QColor fontColor;
    QColor backColor;
    /// A full path once the record reaches the model; it may name no readable file.
    QString imageFile;

    bool isImage() const { return kind == imageKind(); }
    bool isText() const { return kind == textKind(); }
};
