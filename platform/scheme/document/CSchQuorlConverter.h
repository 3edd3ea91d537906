#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class TSchDocument;
struct TSchSourceDrawing;

/// Converts a source scheme (`*.xsde`) into the converted scheme file that the model opens.
/// It owns nothing between runs but the last error and warnings and the scheme it made; a run on a
/// worker thread is fine.
class CSchQuorlConverter : public QObject
{
    Q_OBJECT

public:
    CSchQuorlConverter();

    /// Writes `dst` whole or not at all; false for a missing, malformed, cut or absurd source.
    bool convertFile(const QString& src, const QString& dst);
    /// The first half of `convertFile`: reads and checks `src` into `document()`; writes nothing.
    bool convert(const QString& src);
    /// The second half: writes what `convert` made to `dst`, whole or not at all.
    bool write(const QString& dst);
    /// The scheme of the last `convert`, indexed, exactly as reading the file that `write` makes gives
    /// it, so that an opening need not read back what it has just written. Null after a failure.
    std::shared_ptr<const TSchDocument> document() const { return m_document; }
    /// Why the last conversion failed, with the line of the source.
    QString lastError() const { return m_error; }
    /// Terminals and line ends of the last conversion that touch nothing, each with its line.
    QStringList warnings() const { return m_warnings; }

    /// The format version written in a converted file, 0 when it is none; safe on any thread.
    static int getSchemeVersion(const QString& path);
    static int getCurrentVersion();

signals:
    void signalConvertSchemeProgress(int percent);

private:
    void progress(int percent);
    bool fail(const QString& what);
    /// Numbers the nodes of a drawing and its sub-schemes and writes each sub-scheme into its composite.
    int resolve(TSchSourceDrawing& drawing, int firstNode);

    QString m_error;
    QStringList m_warnings;
    std::shared_ptr<const TSchDocument> m_document;
    int m_percent = -1;
};
