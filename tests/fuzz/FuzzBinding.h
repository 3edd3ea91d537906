#pragma once

#include "binding/TSchBind.h"
#include "binding/TSchBindFile.h"
#include "scheme/CSchModel.h"
#include "viewer/live/TSchStateRender.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <memory>

/// The binding of a small bay of the demo substation, read as the binding tool reads a scheme and
/// prepared, made anew for each input so that no input leaves anything for the next.
inline std::unique_ptr<TSchBind> fuzzBinding()
{
    static const QByteArray scheme = [] {
        QFile file(QStringLiteral(VOR_FUZZ_SOURCES "/corpus/scheme/substation-bay.xsde"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    auto bind = std::make_unique<TSchBind>(nullptr);
    SchBindFile::read(scheme, *bind);
    bind->Prepare();
    return bind;
}

/// Draws every element of a binding in the state that it holds, on the model of its scheme, as the
/// viewer's refresh does; every draw writes what it shows anew.
inline void drawBinding(TSchBind& bind, CSchModel& model)
{
    TSchRenderSettings settings;
    settings.now = [] { return QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC); };
    for (const auto& sde : bind.sdes)
        TSchStateRender(model, bind, settings).draw(*sde);
    QImage picture(160, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    model.render(&painter);
}

/// The same on the bay's converted scheme, whose model is made once.
inline void drawBinding(TSchBind& bind)
{
    static CSchModel* const model = [] {
        auto* made = new CSchModel;
        made->openScheme(QStringLiteral(VOR_FUZZ_SOURCES "/corpus/document/substation-bay.xsde_"));
        return made;
    }();
    drawBinding(bind, *model);
}
