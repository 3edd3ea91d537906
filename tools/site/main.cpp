/*
 * Runs the site builder from the command line and reports the outcome through the exit code: 0
 * when built, 1 when the build fails, 2 for wrong arguments. Errors and usage go to stderr, the
 * summary to stdout.
 */
#include "site/CSiteBuilder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const auto arguments = app.arguments();
    // The program name counts too, so three means two given arguments.
    if (arguments.size() != 3) {
        err << "Запуск: vor-site СЕТЬ.json ПАПКА\n"
               "Строит в новой папке площадку диспетчерского сервера и схему сети.\n";
        return 2;
    }
    const auto built = CSiteBuilder::build(arguments[1], arguments[2]);
    if (!built) {
        err << built.error() << '\n';
        return 1;
    }
    QTextStream(stdout) << QString("Площадка готова: строк %1, оборудования %2, измерений %3, "
                                   "пользователей %4\nСхема: %5\n")
                               .arg(built->rows)
                               .arg(built->equipment)
                               .arg(built->measurements)
                               .arg(built->users)
                               .arg(built->scheme);
    return 0;
}
