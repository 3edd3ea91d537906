#pragma once

#include <QList>
#include <QSet>
#include <QString>

class CVorToolObject;

/// The server event codes that a scheme shown in real time listens to: alarms, a new version of a
/// scheme, remote-control availability and receipts, and the time-mode refresh.
inline constexpr int schemeEventCodes[] = {201, 202, 205, 206, 207, 208, 211, 212, 215, 216, 217,
                                           218, 219, 220, 221, 222, 625, 901, 902, 903, 904, 1402};

/// The converted scheme beside a scheme file: the name less what follows its last dot, then "xml".
QString convertedFileName(const QString& schemeFileName);

/// The tools of the scheme load under way: only they advance or fail it, so that a tool of an earlier
/// load, or one that another feature started, never moves this one on. It knows the tools by address
/// only, and never reaches a tool through an address that may be gone. Each load has a number of its
/// own, which the steps queued for later compare, so that a step of an old load does nothing.
class TSchLoadJob
{
public:
    enum class Next { Nothing, StartConvertAndBind, PrepareScheme };

    /// A new load: the tools of the last one are forgotten.
    void begin();
    void add(const CVorToolObject* tool);
    void remove(const QObject* tool) { m_tools.remove(tool); }
    bool contains(const QObject* tool) const { return m_tools.contains(tool); }
    bool isEmpty() const { return m_tools.isEmpty(); }
    int number() const { return m_number; }

    /// The job's own tools among `tools`, in their order.
    QList<CVorToolObject*> own(const QList<CVorToolObject*>& tools) const;

    /// What follows once a tool of the job has ended well, from the job's tools still listed: the
    /// conversion and binding once every fetch has ended, the preparation once they have ended too.
    static Next next(const QList<CVorToolObject*>& jobTools);

private:
    QSet<const QObject*> m_tools;
    int m_number = 0;
};
