#pragma once

#include "data/TLeanXml.h"
#include "data/TLeanXmlReader.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVarLengthArray>
#include <QVector>
#include <QXmlStreamReader>

/// Typed attributes of the element a reader stands on. The first bad value is kept as the error,
/// with its line, and every later read of the same element returns its fallback.
class TSchXmlAttributes
{
public:
    using TAttributes = QVarLengthArray<TLeanXml::TAttribute, 16>;

    TSchXmlAttributes(const QXmlStreamReader& reader, QString& error);
    /// The attributes of a tag that the lean pass read, on `line`; they must outlive this.
    TSchXmlAttributes(const TAttributes& attributes, qint64 line, QString& error);
    /// The same of the element the lean reader stands on, until it reads on.
    TSchXmlAttributes(const TLeanXmlReader& reader, QString& error)
        : TSchXmlAttributes(reader.attributes(), reader.lineNumber(), error)
    {}

    bool has(const QString& name) const { return find(name).data() != nullptr; }
    QString text(const QString& name, int maxLength) const;
    int integer(const QString& name, int fallback, int min, int max) const;
    double number(const QString& name, double fallback, double min, double max) const;
    bool flag(const QString& name, bool fallback) const;
    QColor colour(const QString& name) const;
    /// "x,y x,y ...", each coordinate within ±limit.
    QVector<QPointF> points(const QString& name, int maxCount, double limit) const;
    /// "1,2,3".
    QVector<int> integers(const QString& name, int maxCount, int min, int max) const;

    /// Records `what` on the element's line unless an error is already kept.
    void fail(const QString& what) const;
    bool failed() const { return !m_error.isEmpty(); }

    /// "строка 12: <what>", the form of every error a scheme file gives.
    static QString onLine(qint64 line, const QString& what);

private:
    /// The value of the attribute `name`; null when there is none. An element has a few of the
    /// score of names asked of it, so names are told apart by their length and first letter first.
    QStringView find(QStringView name) const;

    QXmlStreamAttributes m_attributes;
    TAttributes m_found;
    qint64 m_line;
    QString& m_error;
};
