// vor-legend OUT.png: draws the legend of the scheme's symbols and selection styles into a PNG file.
#include "tools/legend/TSchLegend.h"

#include <QApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "Использование: vor-legend ФАЙЛ.png\n");
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || !TSchLegend().draw().save(&file, "PNG") || !file.commit()) {
        fprintf(stderr, "vor-legend: не удалось записать %s\n", argv[1]);
        return 1;
    }
    return 0;
}
