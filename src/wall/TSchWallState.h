#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

/// The layout of a video wall as its state XML carries it, in wall units: the wall, its major scheme,
/// whose attributes are only echoed, and its panes.
struct TSchWallState {
    struct Major {
        QString caption, name, focused, scale, posx, posy;
    };
    struct Pane {
        QString name;
        QString caption;
        QRect geometry;
        double scale = 0; ///< In percent of the wall scale; 0 fits the scheme into the pane.
        QPointF scroll;
    };

    QString name;
    int width = 0;
    int height = 0;
    Major major;
    std::vector<Pane> panes;
};

/// Reads a state that the server sent; none when it is not well-formed XML, has no `video` element or
/// holds a pane that no wall could show, its edges or numbers beyond an int, so that a damaged state
/// changes nothing at all.
std::optional<TSchWallState> readWallState(const QString& xml);

/// The state a confirm sends: every number truncated to wall units.
QString writeWallState(const QString& wallName, const TSchWallState::Major& major,
                       const std::vector<TSchWallState::Pane>& panes);

/// The command that asks for the wall's state.
QString wallStateRequest(const QString& wallName);

/// The wall that the text of the workstation's ini file names for control: the value of the first
/// occurrence of the key, when no ';' comments it out on its line; empty when none counts.
QString wallNameOfIni(const QString& text);

/// A pane's layout in wall units from its picture geometry, view scale and scroll at the main scale k.
TSchWallState::Pane paneInWallUnits(const QString& name, const QString& caption, const QRect& picture,
                                    double viewScale, QPointF scroll, double k);
