#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class CSchModel;
class CSchZironBaseItem;
class CTempEquip_SrvDb;
class CVorCliMod;
class CVorSchemeView;
struct SCH_SORTED_RTID_INF;

/// One drawn item whose terminal order differs from the server's.
struct ConvertTerminals_struct {
    int rtid = 0;
    QString extraText;
    QString name;
    QString symbolClass;
    int terminalCount = 0;
    /// Per terminal of the item: the neighbour's server terminal through which it matched, or empty.
    QStringList terminalKeys;
    /// Per terminal: the server's number of the terminal, or a fallback where none matched.
    QList<int> terminalNumbers;
    /// Per terminal: the scheme's topology node, below 1 when not connected.
    QList<int> nodes;
    /// Per terminal: 0 matched, 1 connected but not matched, 3 not connected.
    QList<int> kinds;
};

/// Compares the terminal numbering of every bound multi-terminal item of the scheme shown with the
/// server's, through the neighbour each terminal meets on the scheme, and writes the items that differ
/// into the converted scheme file and the problems found into a text file beside it. One object serves
/// one run; it owns the server data it loads and the records it finds.
class CConvertTerinalNumbers
{
public:
    enum Kind { Matched = 0, NotMatched = 1, NotConnected = 3 };

    CConvertTerinalNumbers(CVorSchemeView* view, CSchModel* model);
    ~CConvertTerinalNumbers();
    CConvertTerinalNumbers(const CConvertTerinalNumbers&) = delete;
    CConvertTerinalNumbers& operator=(const CConvertTerinalNumbers&) = delete;

    /// Loads the server's terminals and indexes them; false when they could not be read, and then the
    /// passes find nothing and nothing is written.
    bool fillTerminals();
    /// The server's number of the terminal of `equipmentKey` that meets `otherEquipmentKey` at a node,
    /// with the other equipment's terminal there; 0 when none does.
    int GetTerminalProperties(const QString& equipmentKey, const QString& otherEquipmentKey,
                              QString* terminalKey) const;
    void convert_3(QStringList* errorsOut);
    /// As `convert_3`, resolving neighbours through the viewer's temporary-element store.
    void convert(QStringList* errorsOut);
    /// Asks the store for the terminals of every connected terminal's first bound neighbour; keeps
    /// nothing.
    void convert_2(QStringList* errorsOut);
    bool checkCorrectItemToConvertTerminals(const SCH_SORTED_RTID_INF* entry, CSchZironBaseItem* item) const;

    /// Appends the element of the records to the converted scheme file and gives it the source's time;
    /// true only when the file was written whole.
    bool save(const QString& path);
    /// Writes the messages to "<path without suffix>_errors.txt"; false when there are none.
    bool saveErrors(const QString& path);
    static QString domElementToString(const QDomElement& element);
    void clear();

    const QVector<ConvertTerminals_struct*>& found() const { return records; }
    const QStringList& messages() const { return errors; }
    /// The "nodes" attribute of a record: its nodes in the server's terminal order.
    static QString nodesText(const ConvertTerminals_struct& record);

private:
    /// The shared pass; `resolve` finds the server number and key of terminal t's match with a
    /// neighbour's runtime id.
    template <class Resolve>
    void pass(QStringList* errorsOut, Resolve resolve, bool positionFallback);
    void addMessages(const ConvertTerminals_struct& record, int first, int last);

    CVorCliMod* module = nullptr;
    CVorSchemeView* view = nullptr;
    CSchModel* model = nullptr;
    std::unique_ptr<CTempEquip_SrvDb> serverData;
    bool loaded = false;
    QDomDocument document;
    QVector<ConvertTerminals_struct*> records;
    QStringList errors;
};
