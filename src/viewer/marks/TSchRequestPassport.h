#pragma once

#include <QString>

#include <vector>

/// The readable lines of a repair request that the outside request system keeps on a mark as XML: the
/// recognised elements in the order of the text, each with its caption and its value in words.
struct TSchRequestPassport {
    struct Row {
        QString caption;
        QString value;
        bool operator==(const Row&) const = default;
    };

    /// `equipmentName` is the display name of the marked equipment, empty when it is not bound. Reading
    /// stops at the first fault of the XML, keeping the rows before it, and the passport is incomplete.
    static TSchRequestPassport read(const QString& request, const QString& equipmentName);

    /// The work content that the mark's comment carries, as pairs separated by ';'.
    static Row workContent(const QString& comment);
    /// A request date, in days since 1899-12-30 with the time of day as the fraction, in local time;
    /// " - " for no number, for 0 and for a day before the year 100 or after the year 9999.
    static QString date(const QString& text);

    std::vector<Row> rows;
    bool complete = false;
};
