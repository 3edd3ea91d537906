#pragma once

#include <QByteArray>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <vector>

/// The picture of a site before it is written as a scheme: where each element stands and what it is
/// bound to. Node numbers count the network's connectivity nodes from 1, in file order.
struct TSiteDrawing {
    enum class Kind { Symbol, Conductor, Caption, Value };

    struct Item {
        Kind kind = Kind::Symbol;
        int id = 0;          ///< the element, level 1
        int equipmentId = 0; ///< the equipment inside it, level 2; also of unbound conductors
        QString symbol;
        QString typeName;
        QString name;
        QPointF pos; ///< centre of the box
        QSizeF size;
        int rotation = 0;
        QVector<QPointF> points; ///< of conductors
        QVector<int> nodes;      ///< in terminal order
        double kV = 0;
        QString text; ///< of captions
        int owner = 0;

        QByteArray equipKey;  ///< empty for what is bound to nothing
        QVector<int> measIds; ///< the signals of the equipment, or the value shown
    };

    QString caption;
    QSizeF size;
    std::vector<Item> items;
};
