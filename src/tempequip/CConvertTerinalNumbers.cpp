/*
 * Checks the terminal order of items drawn on a scheme against the numbers the server holds, and
 * appends the items that disagree to the converted scheme file. A run starts with fillTerminals,
 * since the shared pass finds nothing until the server's terminals are loaded. convert and
 * convert_3 hand that pass different ways of resolving a terminal through a neighbour on the same
 * topology node. The pass leaves its results in records and errors, which save and saveErrors
 * write out. convert_2 only queries the store and builds no records.
 */
#include "tempequip/CConvertTerinalNumbers.h"

#include "binding/TSchBindTech.h"
#include "data/Files.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "tempequip/CTempEquip_SrvDb.h"
#include "tempequip/TTempElements.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/loading/TSchConvertFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

const QString airLine = QStringLiteral("air_line");
const QString transformer = QStringLiteral("transformer_power");
const QByteArray closingTag = QByteArrayLiteral("</Ziron_Document>");

QString joined(const QList<int>& numbers)
{
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    return texts.join(u',');
}

/// The item's own runtime id: the one its equipment is bound by.
int equipmentRtid(const SCH_SORTED_RTID_INF& entry)
{
    return entry.rtid;
}

} // namespace

CConvertTerinalNumbers::CConvertTerinalNumbers(CVorSchemeView* view, CSchModel* model)
    : module(view), view(view), model(model)
{}

CConvertTerinalNumbers::~CConvertTerinalNumbers()
{
    clear();
}

// Dropping serverData and loaded together keeps a pass from running on terminals that are gone, so
// fillTerminals must be called again before the next one. The records are raw pointers owned here
// and are deleted before their list is emptied.
void CConvertTerinalNumbers::clear()
{
    serverData.reset();
    loaded = false;
    errors.clear();
    qDeleteAll(records);
    records.clear();
}

bool CConvertTerinalNumbers::fillTerminals()
{
    // A fresh object each time, because the index builders append to the lists they fill.
    serverData = std::make_unique<CTempEquip_SrvDb>(module ? module->ses() : nullptr, nullptr);
    loaded = serverData->FillCNUArray_Terminal();
    // Both builders return at once when no terminal was read, so they may run after a failed load.
    serverData->initSortedConductingEquipment();
    serverData->initSortedConnectivityNode();
    return loaded;
}

// Walks from the equipment to each of its nodes, and from there to the equipment listed at that
// node. The number returned belongs to equipmentKey, the key stored in terminalKey to the other
// side. With A holding terminal 1 at N1 and 2 at N2, and B meeting N2 through T5, asking for A and
// B gives 2 and T5. Where the two meet at several nodes, the first in A's list wins.
int CConvertTerinalNumbers::GetTerminalProperties(const QString& equipmentKey,
                                                  const QString& otherEquipmentKey,
                                                  QString* terminalKey) const
{
    if (!serverData)
        return 0;
    const int index = serverData->getConductingEquipmentIndex(equipmentKey);
    if (index < 0)
        return 0;
    const SortedConductingEquipment_struct* equipment =
        serverData->getSortedConductingEquipmentByIndex(index);
    for (int j = 0; equipment && j < equipment->nodeKeys.size(); ++j) {
        // A terminal without a node meets nothing: all such terminals are no one node.
        if (equipment->nodeKeys[j].isEmpty())
            continue;
        const int at = serverData->getConnectivityNodeIndex(equipment->nodeKeys[j]);
        const SortedConnectivityNode_struct* node =
            at < 0 ? nullptr : serverData->getSortedConnectivityNodeByIndex(at);
        if (!node)
            continue;
        for (int k = 0; k < node->equipmentKeys.size(); ++k)
            if (node->equipmentKeys[k] == otherEquipmentKey) {
                if (terminalKey)
                    *terminalKey = node->terminalKeys.value(k);
                return equipment->sequenceNumbers.value(j);
            }
    }
    return 0;
}

// The null checks come first because the entry is dereferenced for its id. An item without a
// binding has no equipment key to look up.
bool CConvertTerinalNumbers::checkCorrectItemToConvertTerminals(const SCH_SORTED_RTID_INF* entry,
                                                                CSchZironBaseItem* item) const
{
    return entry && item && view && view->binding().FindTech(equipmentRtid(*entry)) != nullptr;
}

// Results are emptied before the guard, so a refused pass leaves nothing from an earlier one. A
// number of 0 or less from resolve means that this neighbour gives no match.
template <class Resolve>
void CConvertTerinalNumbers::pass(QStringList* errorsOut, Resolve resolve, bool positionFallback)
{
    errors.clear();
    qDeleteAll(records);
    records.clear();
    // Without the server's terminals every terminal would read as mismatched.
    if (!loaded || !model || !view) {
        if (errorsOut)
            *errorsOut = errors;
        return;
    }
    for (int i = 0; i < model->getNumberOfRTID(); ++i) {
        const SCH_SORTED_RTID_INF* entry = model->getRTID_ByIndex(i);
        // A single terminal has no order to compare.
        if (!entry || entry->numberOfNodes < 2 || !entry->item)
            continue;
        CSchZironBaseItem* item = entry->item;
        if (!checkCorrectItemToConvertTerminals(entry, item))
            continue;
        const TSchBindTech* tech = view->binding().FindTech(equipmentRtid(*entry));
        auto record = std::make_unique<ConvertTerminals_struct>();
        record->rtid = entry->rtid;
        record->name = tech->name;
        record->symbolClass = item->getSymbolName();
        record->terminalCount = entry->numberOfNodes;
        for (int t = 0; t < entry->numberOfNodes; ++t) {
            const int node = entry->nodes.value(t);
            QString key;
            // An unconnected terminal keeps its own position, so outside air lines it does not
            // make the order disagree by itself.
            int number = t + 1;
            int kind = NotConnected;
            if (node >= 1) {
                kind = NotMatched;
                // Zero never equals a position, so with the fallback off an unmatched terminal
                // gets its item recorded, unless it is a middle terminal of an air line. A
                // transformer keeps positions in either mode and is recorded only when a matched
                // number disagrees.
                number = positionFallback || record->symbolClass == transformer ? t + 1 : 0;
                // The item itself can be among those at the node and is skipped. The first bound
                // neighbour that resolves settles the terminal.
                for (const int r : model->getIndexRTID_ByNode_StreamReader(node)) {
                    if (r == entry->rtid)
                        continue;
                    const TSchBindTech* neighbour = view->binding().FindTech(r);
                    if (!neighbour)
                        continue;
                    QString found;
                    const int n = resolve(*tech, *neighbour, &found);
                    if (n > 0) {
                        key = found;
                        number = n;
                        kind = Matched;
                        break;
                    }
                }
            }
            // The four lists grow together, so index t means the same terminal in each.
            record->terminalKeys << key;
            record->terminalNumbers << number;
            record->nodes << node;
            record->kinds << kind;
        }
        const QList<int>& numbers = record->terminalNumbers;
        const int last = record->terminalCount - 1;
        bool agrees = true;
        // An air line is judged by its ends alone: they must read 1 and 2 however many terminals
        // lie between, so 1,0,2 agrees and 2,1 does not. Other items need 1,2,3 and so on in full.
        if (record->symbolClass == airLine)
            agrees = numbers.first() == 1 && numbers.last() == 2;
        else
            for (int t = 0; t <= last; ++t)
                agrees = agrees && numbers[t] == t + 1;
        // Messages do not depend on agrees: an item in the right order can still have a side
        // without a match.
        if (record->symbolClass == airLine)
            addMessages(*record, 0, last);
        else if (record->terminalCount == 2)
            addMessages(*record, 0, 1);
        // The list takes ownership here; an item that agrees is freed with its unique_ptr.
        if (!agrees)
            records.append(record.release());
    }
    if (errorsOut)
        *errorsOut = errors;
}

// More than one message can arise for one item. Under convert_3, two connected but unmatched ends
// of an air line both get 0, which gives the equal-terminals error and the one for both sides. A
// side counts as missing by its empty key, since a fallback number looks like a real one.
void CConvertTerinalNumbers::addMessages(const ConvertTerminals_struct& record, int first, int last)
{
    const QString object = QStringLiteral("\"%1\" (RTID=%2) ").arg(record.name).arg(record.rtid);
    if (record.terminalNumbers[first] == record.terminalNumbers[last])
        errors << "Error: Object has " + object + "the same topological terminals in both sides.";
    const bool firstMissing = record.terminalKeys[first].isEmpty();
    const bool lastMissing = record.terminalKeys[last].isEmpty();
    if (firstMissing && lastMissing)
        errors << "Error: For both sides of object " + object + "topological terminals are not found.";
    else if (firstMissing != lastMissing)
        errors << "Warning: For one side of object " + object + "topological terminal is not found.";
}

void CConvertTerinalNumbers::convert_3(QStringList* errorsOut)
{
    pass(
        errorsOut,
        [this](const TSchBindTech& tech, const TSchBindTech& neighbour, QString* key) {
            return GetTerminalProperties(tech.equip, neighbour.equip, key);
        },
        false);
}

void CConvertTerinalNumbers::convert(QStringList* errorsOut)
{
    pass(
        errorsOut,
        [this](const TSchBindTech& tech, const TSchBindTech& neighbour, QString* key) {
            // Only a single answer with a non-zero number counts; otherwise the terminal stays
            // unmatched. fillTerminals must have succeeded even though these numbers come from the
            // store, because the pass checks loaded.
            const auto terminals = view->tempStore().GetTermProps({{tech.rtid, neighbour.rtid}});
            if (terminals.size() != 1 || terminals.first().terminalNumber == 0)
                return 0;
            *key = QString::fromUtf8(terminals.first().terminalKey);
            return terminals.first().terminalNumber;
        },
        true);
}

// Gathers the pairs first and hands them to the store in one call. It does not need the loaded
// terminals, and records of an earlier pass stay in place.
void CConvertTerinalNumbers::convert_2(QStringList* errorsOut)
{
    errors.clear();
    if (!model || !view)
        return;
    QList<QPair<int, int>> pairs;
    for (int i = 0; i < model->getNumberOfRTID(); ++i) {
        const SCH_SORTED_RTID_INF* entry = model->getRTID_ByIndex(i);
        if (!entry || entry->numberOfNodes < 2 || !checkCorrectItemToConvertTerminals(entry, entry->item))
            continue;
        for (const int node : entry->nodes) {
            if (node < 1)
                continue;
            for (const int r : model->getIndexRTID_ByNode_StreamReader(node))
                if (r != entry->rtid && view->binding().FindTech(r)) {
                    pairs.append({entry->rtid, r});
                    break;
                }
        }
    }
    view->tempStore().GetTermProps(pairs);
    if (errorsOut)
        *errorsOut = errors;
}

// Place i receives the node at position T[i] of the item. Nodes 10,20 with numbers 2,1 give 20,10;
// nodes 5,6,7 with numbers 1,0,3 give 5,7.
QString CConvertTerinalNumbers::nodesText(const ConvertTerminals_struct& record)
{
    const int n = record.terminalCount;
    const QList<int>& N = record.nodes;
    const QList<int>& T = record.terminalNumbers;
    auto inRange = [n](int number) { return number >= 1 && number <= n; };
    QString text;
    // The far end of a longer air line has number 2 but sits at position n, so its number cannot
    // index the nodes directly. Nodes 10,15,20 with numbers 2,0,1 give 20,,10: the ends swap, and
    // an unknown middle terminal keeps its comma. With two terminals the numbers are true
    // positions and the general loop serves.
    if (record.symbolClass == airLine && n > 2) {
        text += QString::number(T[0] == 2 ? N[n - 1] : N[0]) + ',';
        for (int i = 1; i < n - 1; ++i) {
            if (inRange(T[i]))
                text += QString::number(N[T[i] - 1]);
            text += ',';
        }
        text += QString::number(T[n - 1] == 1 ? N[0] : N[n - 1]);
        return text;
    }
    for (int i = 0; i < n; ++i) {
        // An outside reader takes the list as it stands: a number out of range drops its comma too.
        if (!inRange(T[i]))
            continue;
        text += QString::number(N[T[i] - 1]);
        if (i != n - 1)
            text += ',';
    }
    return text;
}

QString CConvertTerinalNumbers::domElementToString(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    // Saving an element rather than a document writes no XML declaration, so the text can be
    // placed inside another document.
    element.save(stream, 4);
    return text;
}

bool CConvertTerinalNumbers::save(const QString& path)
{
    if (records.isEmpty())
        return false;
    document = QDomDocument();
    QDomElement root = document.createElement(QStringLiteral("Ziron_ConvertTerminals"));
    document.appendChild(root);
    for (const ConvertTerminals_struct* record : std::as_const(records)) {
        QDomElement e = document.createElement(QStringLiteral("ConvertTerminal"));
        e.setAttribute(QStringLiteral("RTID"), QString::number(record->rtid));
        e.setAttribute(QStringLiteral("terminalNumber"), QString::number(record->terminalCount));
        e.setAttribute(QStringLiteral("nodes"), nodesText(*record));
        e.setAttribute(QStringLiteral("terminalsNum"), joined(record->terminalNumbers));
        e.setAttribute(QStringLiteral("terminalsKey"), record->terminalKeys.join(u','));
        e.setAttribute(QStringLiteral("errors"), joined(record->kinds));
        root.appendChild(e);
    }

    QFile source(path);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QByteArray data = source.readAll();
    source.close();
    // The closing tag is taken off and put back behind the new element, which keeps that element
    // inside the root.
    data.replace(closingTag, QByteArray());
    data += domElementToString(root).toUtf8();
    data += closingTag;
    // Written whole or not at all: a scheme cut short would never be converted again, since it carries
    // the source's time.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(data) != data.size() || !target.commit())
        return false;
    const TSchConvertFiles files = TSchConvertFiles::of(view->directory(), view->fileName());
    // The time is set after the commit, which puts a new file at the path. A failure here returns
    // false although the content has already been replaced.
    return QSetFileTime(path, QFileInfo(files.source).lastModified());
}

bool CConvertTerinalNumbers::saveErrors(const QString& path)
{
    if (errors.isEmpty())
        return false;
    const QFileInfo info(path);
    // Only the last suffix is dropped: net.v2.sch gives net.v2_errors.txt.
    QFile file(info.path() + '/' + info.completeBaseName() + QStringLiteral("_errors.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    for (const QString& message : std::as_const(errors))
        file.write((message + '\n').toUtf8());
    return true;
}
