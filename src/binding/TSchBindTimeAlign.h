#pragma once

#include <QString>

/// The period to which a value is aligned. Only `Default` values are live; the others are read once.
enum class TSchBindTimeAligns : qint32 {
    None = 0,
    Default = 1,
    Year = 2,
    Quarter = 3,
    Month = 4,
    Week = 5,
    Day = 6,
    Hour = 7,
    Min30 = 8,
    Min15 = 9,
    Min10 = 10,
    Min1 = 11,
};

/// The alignment of a bound value, read from its text form: an optional sign, then a period's name.
struct TSchBindTimeAlign {
    /// A text shorter than two characters, or a name that is not known, means `Default`.
    void SetValue(const QString& text);

    TSchBindTimeAligns value = TSchBindTimeAligns::Default;
    bool negative = false;
};

/// The shift of a bound value. Schemes carry shift texts, but none is acted on: a shift stays empty, and
/// stored schemes rely on their values staying live.
struct TSchBindTimeShift {
    void SetValue(const QString& text);

    bool empty = true;
};
