#pragma once

#include "scheme/CSchModel.h"

#include <QImage>
#include <QStringList>
#include <QVector>

class QPainter;

/// The legend of the scheme: every symbol in every position and every selection style, alone and in a
/// few combinations, each drawn by the model's own items in the built-in style and labelled in Russian.
/// It owns the model that holds the samples; one sample is one element of it, far from the others.
class TSchLegend
{
public:
    TSchLegend();

    /// The whole sheet, as tall as it needs to be.
    QImage draw();

private:
    /// Adds an element of that symbol to the document of samples and gives back its id.
    int addSample(const QString& symbol);
    /// Paints the sample with that id into a cell, at the one scale of the whole sheet.
    void paintSample(QPainter& painter, const QRectF& cell, int id);

    int paintTitle(QPainter& painter, int top);
    int paintHeading(QPainter& painter, int top, const QString& text, const QString& note);
    int paintSwitchingDevices(QPainter& painter, int top);
    int paintOtherSymbols(QPainter& painter, int top);
    int paintSelectionStyles(QPainter& painter, int top);
    int paintCombinations(QPainter& painter, int top);
    void paintLabel(QPainter& painter, const QRectF& box, const QString& title, const QString& note);

    TSchDocument m_document;
    CSchModel m_model;
    QStringList m_switchingDevices;
    QStringList m_otherSymbols;
    /// Ids of the samples: each device in each position, each other symbol, each style, each combination.
    QVector<QVector<int>> m_devicePositions;
    QVector<int> m_others;
    QVector<int> m_styles;
    QVector<int> m_combinations;
};
