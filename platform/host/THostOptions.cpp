/*
 * Reads the command line against one table of options and prints the help from that same table.
 * The parser finds the option's name, settles where its value comes from, and leaves storing and
 * checking to assign. The first mistake ends the parsing with a message for the user. A new option
 * needs a row in the table and a branch in assign.
 */
#include "host/THostOptions.h"

namespace {

struct Option {
    const char* name;
    const char* value; ///< Null for a switch.
    const char* help;
};

// A null value text makes the option a switch: the parser then refuses "=value", and the help
// shows the bare name.
constexpr Option options[] = {
    {"site", "КАТАЛОГ",
     "площадка: каталог с базой данных сервера и её файлами; по умолчанию демонстрационная"
     " площадка в каталоге данных пользователя"},
    {"scheme", "ИМЯ", "открыть схему ИМЯ на каждом рабочем месте"},
    {"workstations", "N", "открыть N рабочих мест (окон), у каждого свой пользователь и сеанс"},
    {"screenshot", "ФАЙЛ",
     "дождаться показа схемы, записать снимок окна в ФАЙЛ (PNG) и завершить работу;"
     " дисплей не нужен"},
    {"help", nullptr, "показать эту справку"},
};

QString tr(const char* text)
{
    return QString::fromUtf8(text);
}

// Stores the value under the option's name. The parser has already looked the name up in the
// table, so there is no branch for an unknown one. An option given twice keeps its last value.
TResult<> assign(THostOptions& result, const QString& name, const QString& value)
{
    if (name == "site")
        result.site = value;
    else if (name == "scheme")
        result.scheme = value;
    else if (name == "screenshot")
        result.screenshot = value;
    else if (name == "workstations") {
        bool number = false;
        // toInt clears the flag for text that is not a number, so "abc", an empty value, 0 and 17
        // all get the range message, while 1 and 16 pass.
        result.workstations = value.toInt(&number);
        if (!number || result.workstations < 1 || result.workstations > maxWorkstations)
            return TFailure{tr("Число рабочих мест в --workstations должно быть от 1 до %1, а не «%2».")
                                .arg(maxWorkstations)
                                .arg(value)};
    } else if (name == "help")
        result.help = true;
    // Catches an explicit empty value such as "--site=", which the parser lets through. A switch
    // has no value, hence the exception for help.
    if (value.isEmpty() && name != "help")
        return TFailure{tr("Для --%1 не задано значение.").arg(name)};
    return {};
}

/// The words of `text` in lines of at most `width` characters, each but the first indented.
QString wrapped(const QString& text, int indent, int width)
{
    // The column counts from the left edge of the screen, indent included, because the caller has
    // already filled the first line up to there. With a width of 80 and the column at 70, a word
    // of 9 characters still fits (70 + 1 + 9 = 80) and one of 10 starts a new line. A word longer
    // than a whole line is not split.
    QString result;
    int column = indent;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        if (column > indent && column + 1 + word.size() > width) {
            result += '\n' + QString(indent, ' ');
            column = indent;
        } else if (column > indent) {
            result += ' ';
            ++column;
        }
        result += word;
        column += word.size();
    }
    return result;
}

} // namespace

TResult<THostOptions> parseHostOptions(const QStringList& arguments)
{
    THostOptions result;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith("--"))
            return TFailure{tr("Непонятный аргумент «%1». Справка: --help.").arg(argument)};
        const int equals = argument.indexOf('=');
        // For "--site=/a" the equals sign is at 6, so the name is the 4 characters from 2 and the
        // value starts at 7. Without an equals sign, the length -1 takes the rest of the argument.
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const auto* option = std::find_if(std::begin(options), std::end(options),
                                          [&name](const Option& each) { return name == each.name; });
        if (option == std::end(options))
            return TFailure{tr("Неизвестный параметр «%1». Справка: --help.").arg(argument)};
        QString value;
        if (!option->value) {
            if (equals >= 0)
                return TFailure{tr("Параметр --%1 не принимает значения.").arg(name)};
        } else if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            return TFailure{tr("Для --%1 не задано значение.").arg(name)};
        if (auto assigned = assign(result, name, value); !assigned)
            return assigned.failure();
    }
    return result;
}

QString hostHelp()
{
    QString text = tr("Рабочее место диспетчера: однолинейная схема сети и управление видеостеной.\n\n"
                      "Запуск: vor-workstation [параметры]\n\n");
    for (const Option& option : options) {
        QString left = QStringLiteral("  --%1").arg(option.name);
        if (option.value)
            left += ' ' + tr(option.value);
        constexpr int indent = 26;
        // Padding to 25 characters plus one space starts the help text at column 26, the same
        // column that wrapped indents the following lines to.
        text += left.leftJustified(indent - 1) + ' ' + wrapped(tr(option.help), indent, 80) + '\n';
    }
    text += tr("\nНастройки, журналы и площадка по умолчанию хранятся в каталогах пользователя.\n");
    return text;
}
