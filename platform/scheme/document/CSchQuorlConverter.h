#pragma once

#include <QObject>
#include <QStringList>

struct TSchSourceDrawing;

/// Converts a source scheme (`*.xsde`) into the converted scheme file that the model opens.
/// It owns nothing between runs but the last error and warnings; a run on a worker thread is fine.
class CSchQuorlConverter : public QObject
{
    Q_OBJECT

public:
    CSchQuorlConverter();

    /// Writes `dst` whole or not at all; false for a missing, malformed, cut or absurd source.
    bool convertFile(const QString& src, const QString& dst);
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
    /// Numbers the nodes of a drawing and its sub-schemes and writes each sub-scheme into its composite.
    int resolve(TSchSourceDrawing& drawing, int firstNode);

    QString m_error;
    QStringList m_warnings;
    int m_percent = -1;
};
