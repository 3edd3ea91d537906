#pragma once

#include "data/TResult.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

/// A network as its file describes it: substations, connectivity nodes, equipment with their
/// measurements, the site's users and settings. Plain data, checked when read.
struct TSiteNetwork {
    struct Substation {
        QString id;
        QString name;
    };

    struct Node {
        QString id;
        QString name;
        QString substation; ///< empty when none
        double kV = 0;
        std::optional<double> x, y;
    };

    /// A setpoint pair, the lower first.
    using Limits = std::optional<std::pair<double, double>>;

    struct Analog {
        QString id;
        QString name;
        QString unit; ///< The unit its value is shown in; may be empty.
        std::optional<double> value;
        Limits warning;
        Limits alarm;
    };

    struct Equipment {
        QString id;
        QString name;
        QString cimClass; ///< as the file names it
        QString substation;
        QStringList nodes; ///< one for each terminal, in terminal order
        bool closed = true;
        bool normalClosed = true;
        bool source = false;
        bool inService = true;
        bool withdrawable = false;
        bool trolleyIn = true; ///< a withdrawable device in its service position
        bool controllable = false;
        /// The channel by which the position also reaches the site; empty when it comes once.
        QString duplicateChannel;
        std::optional<double> x, y;
        /// Of a line, in kilometres.
        std::optional<double> length;
        std::vector<Analog> analogs;
    };

    struct User {
        QString login;
        QString firstName;
        QString midlName;
        QString lastName;
        QString password;
        QStringList rights; ///< "Resolution": may rename objects; "ManualInput": may enter values by hand
    };

    QString name;
    std::vector<Substation> substations;
    std::vector<Node> nodes;
    std::vector<Equipment> equipment;
    std::vector<User> users;
    std::vector<std::pair<QString, QString>> settings;
    /// The server's stored procedures: name, argument count and source.
    struct Calculation {
        QString name;
        int pnum = 0;
        QString source;
    };
    std::vector<Calculation> calculations;

    /// The owners of temporary equipment, a tree by `parent`.
    struct Organization {
        QString id;
        QString name;
        QString parent; ///< empty at the root
    };
    /// An item of temporary equipment: a portable ground ("GroundingImpedance"), a "Jumper", a
    /// "PortableGenerator" or an "InsulatingCap", with the asset that an organisation owns.
    struct InventoryItem {
        QString id;
        QString cimClass;
        QString name;
        QString owner;
        QString inventoryNumber;
        QString serialNumber;
        /// Its voltage level: only equipment of that level is offered it.
        double kV = 0;
        bool inService = true;
        // Portable grounds only.
        double r = 0, x = 0, wireSection = 0;
        QString verified, nextVerification; ///< "yyyy-MM-dd"
        QString lab;
    };
    /// The HTML of a journal event by its code; places are written "{{name}}".
    struct EventTemplate {
        int code = 0;
        QString caption;
        QString html;
    };
    std::vector<Organization> organizations;
    std::vector<InventoryItem> inventory;
    std::vector<EventTemplate> eventTemplates;

    /// The catalogue of marks: groups of mark types, each type with the classes it may be set on, and
    /// the marks that the site starts with.
    struct MarkGroup {
        QString id;
        QString caption;
    };
    struct MarkType {
        QString id;
        QString group;
        QString caption;
        QString text; ///< The text a new text mark starts with; empty for a poster.
        QString params;
        bool hide = false;
        bool noMove = false;
        bool offTU = false;
        QStringList classes; ///< Bound class names.
    };
    struct Mark {
        QString id;
        QString type;
        QString equipment;
        QString text;
        QString comment;
        QString request;     ///< A repair request of the outside request system, as its XML.
        QString coordinates; ///< Where it lies on each scheme; empty at its equipment.
    };
    std::vector<MarkGroup> markGroups;
    std::vector<MarkType> markTypes;
    std::vector<Mark> marks;
};

namespace SiteNetwork {

/// The network of a file, or what is wrong with it: the line of a JSON error, or the entry at fault.
TResult<TSiteNetwork> read(const QString& path);
TResult<TSiteNetwork> parse(const QByteArray& json);

} // namespace SiteNetwork
