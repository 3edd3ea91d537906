#pragma once

#include "scheme/CSchModel.h"
#include "scheme/document/TSchDocument.h"

#include <QImage>
#include <QPainter>

/// A small substation with every kind of element the model draws: a bus with a bay of a breaker and a
/// disconnector into an air line, a transformer on the bus, a wire, texts, a caption, a value and a
/// composite bay. Element and equipment ids differ, so that a test cannot mix the levels up.
inline TSchDocument sampleScheme()
{
    TSchDocument document;
    document.pages = {{{400, 300}, QColor(32, 32, 32)}, {{200, 100}, QColor(0, 0, 64)}};
    document.levels = {{"Оборудование", "0", true}, {"Подписи", "1", true}};
    auto add = [&](TSchItemType type, const char* symbol, int id, int equipment, QPointF pos, QSizeF size,
                   QVector<int> nodes = {}) -> TSchElement& {
        TSchElement element;
        element.type = type;
        element.symbol = QString::fromLatin1(symbol);
        element.id = id;
        element.equipmentId = equipment;
        element.pos = pos;
        element.size = size;
        element.nodes = std::move(nodes);
        element.voltage = 110;
        document.elements.append(element);
        return document.elements.last();
    };
    auto& bus = add(TSchItemType::Bus, "busExt", 10, 110, {200, 50}, {360, 0}, {1});
    bus.points = {{20, 50}, {380, 50}};
    bus.name = "1 СШ 110 кВ";
    auto& breaker = add(TSchItemType::SwitchingDevice, "breaker", 20, 120, {100, 100}, {20, 40}, {1, 2});
    breaker.name = "В-1";
    breaker.typeName = "Выключатель";
    breaker.symbolNumber = 102;
    auto& disconnector =
        add(TSchItemType::SwitchingDevice, "disconnector", 21, 121, {100, 160}, {20, 40}, {2, 3});
    disconnector.name = "Р-1";
    auto& line = add(TSchItemType::Line, "air_line", 30, 130, {100, 230}, {0, 100}, {3, 4});
    line.points = {{100, 180}, {100, 280}};
    line.name = "ВЛ-1";
    auto& transformer =
        add(TSchItemType::Transformer, "transformer_power", 40, 140, {250, 120}, {40, 70}, {1, 5, 0, 0});
    transformer.name = "Т-1";
    transformer.typeName = "Силовой трансформатор";
    auto& wire = add(TSchItemType::Line, "wire", 0, 180, {250, 67}, {0, 34}, {1});
    wire.points = {{250, 50}, {250, 85}};
    auto& text = add(TSchItemType::Text, "text", 50, 0, {300, 250}, {80, 14});
    text.text = "Подстанция";
    text.level = "1";
    auto& caption = add(TSchItemType::Caption, "caption", 0, 0, {135, 100}, {30, 12});
    caption.text = "В-1";
    caption.owner = 20;
    caption.level = "1";
    auto& value = add(TSchItemType::Digital, "value", 60, 160, {300, 200}, {60, 20});
    value.text = "0.00";
    auto& composite = add(TSchItemType::Composite, "composite_bay", 70, 170, {350, 120}, {40, 80});
    composite.innerEquipment = {171, 172};
    composite.subScheme = "<Ziron_Document/>";
    composite.name = "Ячейка 1";
    add(TSchItemType::Symbol, "load", 80, 190, {100, 50}, {20, 30}).page = 1;
    document.buildIndex();
    return document;
}

/// What the model shows of a scene rectangle, at a scale, on its background.
inline QImage renderScene(CSchModel& model, const QRectF& rect, double scale = 4)
{
    QImage image((rect.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    model.render(&painter, QRectF(QPointF(0, 0), rect.size() * scale), rect);
    return image;
}
