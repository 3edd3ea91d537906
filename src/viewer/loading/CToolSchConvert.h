#pragma once

#include "client/CVorToolObject.h"
#include "scheme/TSchMadeItems.h"

#include <memory>

class TSchDocument;

/// The "convert" tool of a scheme load: turns the fetched scheme's source into the converted scheme that
/// the scheme model opens, unless the converted file is already current, reads that file and makes most
/// of its items, so that the viewer only builds the rest. It owns the names it was given, the two
/// paths it works out, the document it read and the items it made.
class CToolSchConvert : public CVorToolObject
{
    Q_OBJECT

public:
    /// `schemeDir` ends in "/"; `schemeFileName` is the file as fetched.
    CToolSchConvert(CVorCliMod* module, QString schemeDir, QString schemeFileName);

    QString sourceFile; ///< Filled by the conversion step.
    QString targetFile;
    /// The converted scheme as read from `targetFile`, for the viewer to take once the tool has ended;
    /// null when it could not be read, which the viewer tells as a scheme it cannot open.
    std::shared_ptr<const TSchDocument> document;
    /// Those items of `document` that are made ahead, on this tool's threads, for the viewer to take with
    /// it.
    TSchMadeItems madeItems;

signals:
    /// The converter's percentages, after one -1 as it starts; a receiver on the GUI thread gets them
    /// queued.
    void signalConvertSchemeProgress(int percent);

protected:
    void run() override;

private:
    void SchTransform();

    const QString m_schemeDir;
    const QString m_schemeFileName;
};
