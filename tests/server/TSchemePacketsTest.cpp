/*
 * Checks the packets with which a scheme loads its equipment, measurements and names, along with
 * the smaller ones for settings, archive texts and a measurement's parameters. SetUp writes a
 * small site through ivan, and the tests ask with table() or send() and compare rows by position.
 * EquiState and FormMeas answer each entry of a list in its place, with an empty row for an
 * unknown one, while ObjNames leaves unknown keys out. Several tests repeat a request after adding
 * a hundred rows and expect the same bytes, because the size of a list relative to the site must
 * not change the answer.
 */
#include "TServerFixture.h"

#include "data/Packing.h"
#include "data/ServerText.h"
#include "support/TestRecords.h"

#include <QtEndian>

namespace {

using F = NURFieldType;

NURField key{"KeyLink", F::Char, 32};

/// A breaker with a state, a position and a text group; a line with a state and an analog of limits; a
/// transformer with no measurement at all.
class SchemeLoad : public TServerFixture
{
protected:
    void SetUp() override
    {
        TServerFixture::SetUp();
        write("IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
              {{"breaker", "Breaker", toServerText("В-110 Т1")},
               {"line", "ACLineSegment", toServerText("ВЛ 110 Северная")},
               {"trafo", "PowerTransformer", toServerText("Т1")},
               {"pos-102", "Discrete", toServerText("Положение")},
               {"p-202", "Analog", "P"}});
        // trafo gets no row here, so its service flag is empty in replies, while the line's is a
        // stored false.
        write("Equipment", {key, {"normalyInService", F::Bool}}, {{"breaker", true}, {"line", false}});
        // The two state rows give just the first five fields. The position and the analog go
        // further, and the analog stops before textGroup, which later tests expect to find empty.
        write("Measurement",
              {key,
               {"locId", F::Int32},
               {"PowerSystemResourceKey", F::Char, 32},
               {"type_loc", F::Memo},
               {"measClass", F::Int32},
               {"signalKind", F::Int32},
               {"measType", F::Int32},
               {"telemechanics", F::Bool},
               {"controllable", F::Bool},
               {"inService", F::Bool},
               {"duplicable", F::Bool},
               {"textGroup", F::Memo}},
              {{"state-101", 101, "breaker", "state", 1},
               {"pos-102", 102, "breaker", "position", 1, 1, 1, true, true, true, false,
                toServerText("Положение")},
               {"state-201", 201, "line", "state", 1},
               {"p-202", 202, "line", "analog", 3, 0, 2, false, false, true, true}});
        write("Discrete", {key, {"normalValue", F::Int32}, {"normalSet", F::Bool}}, {{"pos-102", 1, true}});
        // The second pair of limits is switched off but still has values, and these must reach the
        // reply together with the false switch.
        write("Analog",
              {key,
               {"limitsOn1", F::Bool},
               {"limit1a", F::Double},
               {"limit1b", F::Double},
               {"limitsOn2", F::Bool},
               {"limit2a", F::Double},
               {"limit2b", F::Double}},
              {{"p-202", true, 10.0, 90.0, false, 5.0, 95.0}});
    }

    void write(const QByteArray& table, std::initializer_list<NURField> fields,
               const std::vector<std::vector<NURVar>>& rows)
    {
        const auto reply = ivan->send(sqlUpdate(table, recordsOf(fields, rows)));
        ASSERT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
    }

    /// Objects enough that a short list no longer asks for a good share of the site.
    void writeOtherObjects()
    {
        // The keys and names are unlike any that the tests ask for, so the added rows can change
        // how a list is looked up but not what it finds.
        std::vector<std::vector<NURVar>> others(100);
        for (std::size_t i = 0; i < others.size(); ++i)
            others[i] = {"other-" + QByteArray::number(qulonglong(i)), "O"};
        write("IdentifiedObject", {key, {"name_", F::Memo}}, others);
    }

    /// The table of a good reply.
    CNUArray table(const QByteArray& name, const QByteArray& payload)
    {
        // EXPECT and not ASSERT, as the function returns a table; after a refusal the test goes on
        // with whatever the reply unpacks to.
        const auto reply = ivan->send(packet(name, payload));
        EXPECT_EQ(reply.code, ReplyOk) << fromServerText(reply.text).toStdString();
        return replyTable(reply);
    }
};

// FormMeas takes its list as raw 32-bit numbers, least significant byte first, with no separators:
// 102 becomes the bytes 66 00 00 00 in hexadecimal.
QByteArray ids(std::initializer_list<int> numbers)
{
    QByteArray bytes;
    for (const int number : numbers) {
        char little[4];
        qToLittleEndian(qint32(number), little);
        // The length is given because the number holds zero bytes, at which a plain C string would
        // end.
        bytes.append(little, 4);
    }
    return bytes;
}

} // namespace

TEST_F(SchemeLoad, EquiStateAnswersEveryKeyInPlace)
{
    // Five entries give five rows: the unknown key holds its place with an empty row, and the
    // breaker asked twice is answered twice. A reader can therefore match rows to its own list by
    // index.
    const auto rows = table("EquiState", "breaker,unknown,line,breaker,trafo");
    ASSERT_EQ(rows.size(), 5);
    ASSERT_EQ(rows.fieldCount(), 4);
    EXPECT_EQ(NURFldByNum(rows.type(), 0)->type, F::Int32);
    EXPECT_EQ(NURFldByNum(rows.type(), 3)->type, F::Bool);

    // The fields are the state measurement's id, the class, the service flag and whether the state
    // may be set. The breaker, which has a position measurement, is settable; the line has a state
    // but no position, and the transformer has neither.
    const struct {
        NURVar stateId;
        NURVar className;
        NURVar inService;
        bool settable;
    } expected[] = {
        {101, "Breaker", true, true},
        {NURVar::null(F::Int32), NURVar::null(F::Memo), NURVar::null(F::Bool), false},
        {201, "ACLineSegment", false, false},
        {101, "Breaker", true, true},
        {NURVar::null(F::Int32), "PowerTransformer", NURVar::null(F::Bool), false},
    };
    for (int i = 0; i < rows.size(); ++i) {
        const auto& row = *rows.at(i);
        EXPECT_EQ(row[0], expected[i].stateId) << i;
        // Emptiness is compared apart from the value, so that an empty field and a zero or false
        // one cannot pass for each other.
        EXPECT_EQ(row[0].isNull(), expected[i].stateId.isNull()) << i;
        EXPECT_EQ(row[1], expected[i].className) << i;
        EXPECT_EQ(row[2], expected[i].inService) << i;
        // Never empty: a reader takes an empty field for "may be set".
        EXPECT_FALSE(row[3].isNull()) << i;
        EXPECT_EQ(row[3].toBool(), expected[i].settable) << i;
    }

    // An empty list is a valid request: the reply is a table with its four fields and no rows.
    const auto none = table("EquiState", "");
    EXPECT_EQ(none.size(), 0);
    EXPECT_EQ(none.fieldCount(), 4);
}

TEST_F(SchemeLoad, EquiStateFindsTheMeasurementsOfKeysAsTheServerWritesThem)
{
    // Keys that are not plain ASCII, one with the "&#" that the server's encoding writes as a reference,
    // each asked twice, and equipment without a class or a service flag of its own.
    const QByteArray cyrillic = toServerText("В-10 ф.№3");
    const QByteArray ampersand = toServerText("QF&#1");
    write("IdentifiedObject", {key, {"ClassName", F::Memo}},
          {{cyrillic, "Breaker"}, {ampersand, NURVar::null(F::Memo)}});
    // The first key has a state and a position, the second has two states and no position. For two
    // states the expected answer is 401, the first one written, and without a position the
    // equipment is not settable.
    write("Measurement",
          {key,
           {"locId", F::Int32},
           {"PowerSystemResourceKey", F::Char, 32},
           {"type_loc", F::Memo},
           {"measClass", F::Int32},
           {"signalKind", F::Int32}},
          {{"state-301", 301, cyrillic, "state", 1, 0},
           {"pos-302", 302, cyrillic, "position", 1, 1},
           {"state-401", 401, ampersand, "state", 1, 0},
           {"state-402", 402, ampersand, "state", 1, 0}});
    write("Discrete", {key, {"normalValue", F::Int32}}, {{"pos-302", 1}});

    const QByteArrayList asked{cyrillic, "unknown", ampersand, cyrillic, ampersand, "line"};
    // The list names a large share of the few objects stored so far. The reply is kept to be
    // compared with the one given once the site has grown.
    const auto mostOfTheSite = ivan->send(packet("EquiState", asked.join(',')));
    ASSERT_EQ(mostOfTheSite.code, ReplyOk);
    const auto rows = replyTable(mostOfTheSite);
    ASSERT_EQ(rows.size(), 6);
    const struct {
        NURVar stateId;
        NURVar className;
        bool settable;
    } expected[] = {
        {301, "Breaker", true},
        {NURVar::null(F::Int32), NURVar::null(F::Memo), false},
        {401, NURVar::null(F::Memo), false},
        {301, "Breaker", true},
        {401, NURVar::null(F::Memo), false},
        {201, "ACLineSegment", false},
    };
    for (int i = 0; i < rows.size(); ++i) {
        const auto& row = *rows.at(i);
        EXPECT_EQ(row[0], expected[i].stateId) << i;
        EXPECT_EQ(row[0].isNull(), expected[i].stateId.isNull()) << i;
        EXPECT_EQ(row[1], expected[i].className) << i;
        EXPECT_EQ(row[1].isNull(), expected[i].className.isNull()) << i;
        // Only the line, in row 5, has an equipment row with a service flag; the new objects were
        // written without one, and the unknown key has nothing.
        EXPECT_TRUE(row[2].isNull() || i == 5) << i;
        EXPECT_EQ(row[3].toBool(), expected[i].settable) << i;
    }
    writeOtherObjects();
    // Same keys, larger site: the payload has to match byte for byte, including the order of rows
    // and the empty fields.
    EXPECT_EQ(ivan->send(packet("EquiState", asked.join(','))).payload, mostOfTheSite.payload);
    const auto names = table("ObjNames", asked.join(','));
    // Six keys give five names, as "unknown" is left out. An object that is found but has no name
    // keeps its row, with the name empty.
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ((*names.at(0))[0].toBytes(), cyrillic);
    EXPECT_EQ((*names.at(1))[0].toBytes(), ampersand);
    EXPECT_TRUE((*names.at(1))[1].isNull());
    EXPECT_EQ((*names.at(2))[0].toBytes(), cyrillic);
}

TEST_F(SchemeLoad, FormMeasAnswersEveryIdInPlace)
{
    // The ids 0 and 999 belong to no measurement, and their empty rows 1 and 2 keep the later ids
    // in place.
    const auto rows = table("FormMeas", ids({102, 0, 999, 101, 202, 102}));
    ASSERT_EQ(rows.size(), 6);
    ASSERT_EQ(rows.fieldCount(), 17);
    EXPECT_EQ(QByteArray(NURFldByNum(rows.type(), 14)->name), "KeyLink");

    const auto& position = *rows.at(0);
    // These are fields 0 to 8 of a position. Field 4 is the measurement class and field 6 the
    // normal value; 7 and 8 begin the limits, which a position does not have.
    const NURVar expected[] = {true, true, 1, 1, 1, true, 1, NURVar::null(F::Bool), NURVar::null(F::Double)};
    for (std::size_t field = 0; field < std::size(expected); ++field) {
        EXPECT_EQ(position[int(field)], expected[field]) << field;
        EXPECT_EQ(position[int(field)].isNull(), expected[field].isNull()) << field;
    }
    EXPECT_EQ(position[13], NURVar(true));
    EXPECT_EQ(position["KeyLink"].toBytes(), "pos-102");
    EXPECT_EQ(position[15], NURVar(false));
    EXPECT_EQ(position[16].toBytes(), toServerText("Положение"));
    // The second 102 in the list gives a full copy of the row and not an empty one.
    EXPECT_EQ(rows.at(5)->values, position.values);

    for (const int unknown : {1, 2})
        for (int field = 0; field < 17; ++field)
            EXPECT_TRUE((*rows.at(unknown))[field].isNull()) << unknown << ' ' << field;

    const auto& state = *rows.at(3);
    EXPECT_EQ(state[4], NURVar(1));
    EXPECT_EQ(state["KeyLink"].toBytes(), "state-101");

    const auto& analog = *rows.at(4);
    const NURVar limits[] = {true, 10.0, 90.0, false, 5.0, 95.0};
    // The six limits fill fields 7 to 12 in the order they were written: 7 and 10 are the
    // switches, and each is followed by its pair of values.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(analog[7 + i], limits[i]) << i;
    EXPECT_EQ(analog[4], NURVar(3));
    // The normal value is empty, not zero, for an analog that has none.
    EXPECT_TRUE(analog[6].isNull());
    EXPECT_EQ(analog[15], NURVar(true));
    EXPECT_TRUE(analog[16].isNull());

    EXPECT_EQ(table("FormMeas", {}).size(), 0);
}

TEST_F(SchemeLoad, FormMeasReadsTheSameWhetherTheListIsLongOrShortForTheSite)
{
    // An accumulator gives what a measurement's own kind leaves empty, and a second measurement under an
    // id that one has is not the one read.
    const NURField measurement[] = {
        key, {"locId", F::Int32}, {"measClass", F::Int32}, {"textGroup", F::Memo}};
    // again-203 shares the id 203 with acc-203 and is written after it. Reads of 203 must give
    // acc-203, of class 4, and not the later one, of class 5.
    write("Measurement", {measurement[0], measurement[1], measurement[2], measurement[3]},
          {{"acc-203", 203, 4, toServerText("Счётчик")}, {"mixed-204", 204, 3}, {"again-203", 203, 5}});
    write("Analog", {key, {"limitsOn1", F::Bool}, {"limit1a", F::Double}, {"limit2b", F::Double}},
          {{"mixed-204", true, NURVar::null(F::Double), 9.0}});
    // mixed-204 has a row here and in Analog. Its limit1a is empty there, so 2.5 is taken from
    // here; its limit2b is 9.0 there, which wins over 4.0. normalSet exists only here, and
    // normalValue is empty, so field 6 stays empty.
    write("Accumulator",
          {key,
           {"normalValue", F::Int32},
           {"limit1a", F::Double},
           {"limit2b", F::Double},
           {"normalSet", F::Bool}},
          {{"acc-203", 7, 1.5, 3.0, true}, {"mixed-204", NURVar::null(F::Int32), 2.5, 4.0, false}});
    // The list mixes the doubled id, the measurement with two sources, ids that do not exist and a
    // repeat, so that one comparison of bytes covers them together.
    const QByteArray asked = ids({203, 204, 999, 102, 202, 203, 0});
    const auto mostOfTheSite = ivan->send(packet("FormMeas", asked));
    ASSERT_EQ(mostOfTheSite.code, ReplyOk);
    const auto rows = replyTable(mostOfTheSite);
    ASSERT_EQ(rows.size(), 7);
    const auto& accumulator = *rows.at(0);
    EXPECT_EQ(accumulator["KeyLink"].toBytes(), "acc-203");
    EXPECT_EQ(accumulator[4], NURVar(4));
    EXPECT_EQ(accumulator[6], NURVar(7));
    EXPECT_EQ(accumulator[8], NURVar(1.5));
    EXPECT_EQ(accumulator[12], NURVar(3.0));
    EXPECT_EQ(accumulator[13], NURVar(true));
    EXPECT_EQ(accumulator[16].toBytes(), toServerText("Счётчик"));
    const auto& mixed = *rows.at(1);
    EXPECT_EQ(mixed[7], NURVar(true));
    EXPECT_EQ(mixed[8], NURVar(2.5));
    EXPECT_EQ(mixed[12], NURVar(9.0));
    EXPECT_TRUE(mixed[6].isNull());
    EXPECT_EQ(mixed[13], NURVar(false));
    EXPECT_TRUE((*rows.at(2))["KeyLink"].isNull());
    EXPECT_EQ((*rows.at(3))["KeyLink"].toBytes(), "pos-102");
    EXPECT_EQ(rows.at(5)->values, accumulator.values);
    EXPECT_TRUE((*rows.at(6))["KeyLink"].isNull());

    std::vector<std::vector<NURVar>> others(100);
    // The ids run from 5000 to 5099, clear of the ones asked for.
    for (std::size_t i = 0; i < others.size(); ++i)
        others[i] = {"other-" + QByteArray::number(qulonglong(i)), 5000 + int(i), 3, NURVar::null(F::Memo)};
    write("Measurement", {measurement[0], measurement[1], measurement[2], measurement[3]}, others);
    // The site now has far more measurements than the list asks for, and the reply must still be
    // the same bytes.
    EXPECT_EQ(ivan->send(packet("FormMeas", asked)).payload, mostOfTheSite.payload);
}

TEST_F(SchemeLoad, ObjNamesGiveTheNamesOfKeysFound)
{
    // Four keys give three rows: "nothing" is skipped and the repeated breaker is answered again.
    // The index into the list is lost, so each row carries its key.
    const auto rows = table("ObjNames", "breaker,nothing,line,breaker");
    ASSERT_EQ(rows.size(), 3);
    const std::pair<const char*, const char*> expected[] = {
        {"breaker", "В-110 Т1"}, {"line", "ВЛ 110 Северная"}, {"breaker", "В-110 Т1"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*rows.at(i))[0].toBytes(), expected[i].first);
        EXPECT_EQ((*rows.at(i))[1].toString(), QString::fromUtf8(expected[i].second));
    }
}

TEST_F(SchemeLoad, ObjNamesReadTheSameWhetherTheListIsLongOrShortForTheSite)
{
    // A list asks for most of the site's objects here, and for few of them once the site has many more;
    // each key the server's way, and Cyrillic written once as a reference.
    const QByteArray cyrillic = toServerText("В-10 ф.№3");
    const QByteArray ampersand = toServerText("QF&#1");
    write("IdentifiedObject", {key, {"name_", F::Memo}},
          {{cyrillic, toServerText("Фидер 3")}, {ampersand, NURVar::null(F::Memo)}});
    // 1042 is the decimal code of the Cyrillic letter В, so this spells the same key as cyrillic
    // with its first letter written as a reference.
    const QByteArray reference = "&#1042;" + toServerText("-10 ф.№3");
    // Seven entries give five rows: "unknown" and the empty entry at the end are left out.
    const QByteArrayList asked{cyrillic, "unknown", reference, ampersand, "line", cyrillic, ""};
    const auto mostOfTheSite = ivan->send(packet("ObjNames", asked.join(',')));
    ASSERT_EQ(mostOfTheSite.code, ReplyOk);
    const auto rows = replyTable(mostOfTheSite);
    // The row for the reference gives the key back as it was asked and not as it is stored, so the
    // asker can find it in its own list.
    const std::pair<QByteArray, NURVar> expected[] = {
        {cyrillic, toServerText("Фидер 3")}, {reference, toServerText("Фидер 3")},
        {ampersand, NURVar::null(F::Memo)},  {"line", toServerText("ВЛ 110 Северная")},
        {cyrillic, toServerText("Фидер 3")},
    };
    ASSERT_EQ(rows.size(), int(std::size(expected)));
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ((*rows.at(i))[0].toBytes(), expected[i].first) << i;
        EXPECT_EQ((*rows.at(i))[1], expected[i].second) << i;
        EXPECT_EQ((*rows.at(i))[1].isNull(), expected[i].second.isNull()) << i;
    }

    // A hundred more objects turn the same list into a small share of the site; the reply is then
    // compared with the earlier one.
    writeOtherObjects();
    const auto fewOfTheSite = ivan->send(packet("ObjNames", asked.join(',')));
    ASSERT_EQ(fewOfTheSite.code, ReplyOk);
    EXPECT_EQ(fewOfTheSite.payload, mostOfTheSite.payload);
}

TEST_F(SchemeLoad, TheListsOfALoadAskedTogetherAnswerAsAskedAlone)
{
    const TRequest lists[] = {
        packet("EquiState", "breaker,unknown,line,breaker"),
        packet("FormMeas", ids({102, 999, 201, 202})),
        packet("ObjNames", "line,breaker,nothing,pos-102"),
    };
    // The three lists go in one send, and each reply must equal the one that the same request gets
    // by itself.
    const auto together = ivan->send(std::vector<TRequest>(std::begin(lists), std::end(lists)));
    ASSERT_EQ(together.size(), std::size(lists));
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        const auto alone = ivan->send(lists[i]);
        EXPECT_EQ(together[i].code, ReplyOk) << i;
        EXPECT_EQ(together[i].payload, alone.payload) << i;
        // Guards against a hollow match, in which both replies would be equal because both are
        // empty.
        EXPECT_GT(replyTable(alone).size(), 0) << i;
    }
}

TEST_F(SchemeLoad, MeasParamsDescribeOneMeasurementForTheControls)
{
    const auto reply = ivan->send(packet("MeasParams", "locId=102"));
    ASSERT_EQ(reply.code, ReplyOk);
    // The whole text is compared, so the order of the lines counts as well. The values come from
    // several records: the measurement, its own name, and the name and class of the equipment it
    // belongs to.
    EXPECT_EQ(fromServerText(reply.payload), QString::fromUtf8("locId=102\n"
                                                               "KeyLink=pos-102\n"
                                                               "name=Положение\n"
                                                               "measClass=1\n"
                                                               "measType=1\n"
                                                               "signalKind=1\n"
                                                               "telemechanics=1\n"
                                                               "controllable=1\n"
                                                               "textGroup=Положение\n"
                                                               "equipment=breaker\n"
                                                               "equipmentName=В-110 Т1\n"
                                                               "equipmentClass=Breaker\n"
                                                               "auto=1\n"));
    const auto analog = ivan->send(packet("MeasParams", "locId=202"));
    ASSERT_EQ(analog.code, ReplyOk);
    // A parameter without a value keeps its line with nothing after the equals sign, so a reader
    // finds the same names for every kind of measurement tested here.
    EXPECT_TRUE(analog.payload.contains("\ntextGroup=\n"));
    EXPECT_TRUE(analog.payload.endsWith("\nauto=0\n"));

    // A well-formed number that no measurement has, 0 included, is not found; a text that is no
    // number is malformed, as the next test shows.
    EXPECT_EQ(ivan->send(packet("MeasParams", "locId=999")).code, ReplyNotFound);
    EXPECT_EQ(ivan->send(packet("MeasParams", "locId=0")).code, ReplyNotFound);
}

TEST_F(SchemeLoad, MalformedPayloadsAreRefusedInRussian)
{
    // One character more than the 32 that a KeyLink field is declared to hold.
    const QByteArray tooLong(33, 'k');
    // One bad entry spoils a list even beside a good key. The FormMeas payload is five bytes long,
    // which is not a whole number of four-byte ids.
    const TRequest requests[] = {
        packet("EquiState", "breaker," + tooLong),
        packet("ObjNames", tooLong),
        packet("FormMeas", ids({102}) + "x"),
        packet("MeasParams", "id=102"),
        packet("MeasParams", "locId="),
        packet("MeasParams", "locId=10x"),
        packet("MeasParams", ""),
    };
    for (const auto& request : requests) {
        const auto reply = ivan->send(request);
        EXPECT_EQ(reply.code, ReplyMalformed)
            << request.name.constData() << ' ' << request.payload.constData();
        // One lower-case Russian letter is enough: the check is on the language of the message and
        // not on its wording.
        EXPECT_TRUE(fromServerText(reply.text).contains(QRegularExpression("[а-я]")));
    }
}

TEST_F(SchemeLoad, ArchViewGivesTheSitesThreeTables)
{
    const auto reply = ivan->send(packet("ArchView"));
    ASSERT_EQ(reply.code, ReplyOk);
    // The payload is one variant that holds an array of three tables: groups, texts and flags,
    // told apart by their place alone. Size and types are asserted first, because the lines below
    // take each table without a check.
    CVar view;
    ASSERT_EQ(CVarFromBuff(&view, reply.payload), NUOk);
    ASSERT_EQ(view.type(), CVarType::Arr);
    ASSERT_EQ(view.items().size(), 3u);
    for (const auto& item : view.items())
        ASSERT_EQ(item.type(), CVarType::Tbl);
    const auto& groups = *view.items()[0].table();
    const auto& texts = *view.items()[1].table();
    const auto& flags = *view.items()[2].table();

    // QMap keeps its keys sorted, so the comparison does not depend on the order in which the
    // server lists the groups.
    QMap<QString, QByteArray> groupKeys;
    for (const auto* group : groups.records())
        groupKeys.insert((*group)["name_"].toString(), (*group)["KeyLink"].toBytes());
    EXPECT_EQ(groupKeys.keys(), (QStringList{QStringLiteral("Положение"), QStringLiteral("Состояние")}));
    const auto group = groupKeys.value(QStringLiteral("Положение"));
    ASSERT_EQ(texts.size(), 4);
    // Texts are tied to their group by GroupKey. Two of the four belong to the position's group,
    // whose key is looked up by name and not assumed.
    int ofPosition = 0;
    for (const auto* text : texts.records())
        ofPosition += (*text)["GroupKey"].toBytes() == group ? 1 : 0;
    EXPECT_EQ(ofPosition, 2);
    ASSERT_EQ(flags.size(), 4);
    // Four rows that yield a set of four numbers prove that no flag comes twice; their order is
    // left open.
    QSet<int> numbers;
    for (const auto* flag : flags.records()) {
        EXPECT_TRUE((*flag)["GroupKey"].isNull());
        EXPECT_FALSE((*flag)["text_"].toString().isEmpty());
        numbers.insert((*flag)["flag"].toInt());
    }
    EXPECT_EQ(numbers, (QSet<int>{14, 15, 16, 17}));
}

TEST_F(SchemeLoad, TheSettingOfTrolleysIsReadByItsKey)
{
    const auto setting = table("RecByKeyLink", "$TROLLEY_TS_TO_REPAIR");
    ASSERT_EQ(setting.size(), 1);
    EXPECT_EQ((*setting.at(0))["SVALUE"].toBytes(), "0");
    // An unknown key is no error: the reply is good and its table is empty.
    EXPECT_EQ(table("RecByKeyLink", "$NO_SUCH_SETTING").size(), 0);
}

TEST_F(SchemeLoad, LongListsReadTheSameAsShortOnes)
{
    // Far more entries than SQLite binds values, and a key of quotes and a tab that the list must carry as
    // it is.
    const QByteArray quoted = toServerText("ключ \"в\\кавычках'\t");
    const QByteArray plainQuoted = "key \"in\\quotes'\t&";
    write("IdentifiedObject", {key, {"name_", F::Memo}}, {{quoted, "Q"}, {plainQuoted, "P"}});
    QByteArray many;
    QByteArrayList keys;
    // The ids 1000 to 1699 and the keys absent-0 to absent-699 match nothing stored, so the
    // entries that exist stand at the very end, at 700 and 701.
    for (int i = 0; i < 700; ++i) {
        many += ids({1000 + i});
        keys << "absent-" + QByteArray::number(i);
    }
    keys << "line"
         << "breaker";
    // The known ids come last and in the order 202, 102, so a list that was cut short or sorted
    // would show in the rows below.
    const auto measurements = table("FormMeas", many + ids({202, 102}));
    ASSERT_EQ(measurements.size(), 702);
    EXPECT_TRUE((*measurements.at(699))["KeyLink"].isNull());
    EXPECT_EQ((*measurements.at(700))["KeyLink"].toBytes(), "p-202");
    EXPECT_EQ((*measurements.at(701))["KeyLink"].toBytes(), "pos-102");

    const auto equipment = table("EquiState", keys.join(','));
    ASSERT_EQ(equipment.size(), 702);
    EXPECT_TRUE((*equipment.at(699))[0].isNull());
    EXPECT_EQ((*equipment.at(700))[0], NURVar(201));
    EXPECT_EQ((*equipment.at(701))[0], NURVar(101));
    EXPECT_EQ((*equipment.at(701))[3], NURVar(true));
    // ObjNames leaves out the 700 absent keys, so the rows shrink to the two that exist, whereas
    // the two reads above kept all 702.
    EXPECT_EQ(table("ObjNames", keys.join(',')).size(), 2);
    // The quoted keys follow the 702 others, so they come out as rows 2 and 3, after the line and
    // the breaker.
    const auto names = table("ObjNames", keys.join(',') + ',' + quoted + ',' + plainQuoted);
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ((*names.at(2))[1].toBytes(), "Q");
    EXPECT_EQ((*names.at(3))[1].toBytes(), "P");
}
