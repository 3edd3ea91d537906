#pragma once

#include "client/CVorToolObject.h"

/// The "convert" tool of a scheme load: turns the fetched scheme's source into the converted scheme that
/// the scheme model opens, unless the converted file is already current. It owns nothing but the names it
/// was given and the two paths it works out.
class CToolSchConvert : public CVorToolObject
{
    Q_OBJECT

public:
    /// `schemeDir` ends in "/"; `schemeFileName` is the file as fetched.
    CToolSchConvert(CVorCliMod* module, QString schemeDir, QString schemeFileName);

    QString sourceFile; ///< Filled by the conversion step.
    QString targetFile;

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
