#include "viewer/loading/CToolSchConvert.h"

#include "data/Files.h"
#include "data/Memory.h"
#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/document/TSchDocumentFile.h"
#include "viewer/loading/TSchConvertFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <thread>

CToolSchConvert::CToolSchConvert(CVorCliMod* module, QString schemeDir, QString schemeFileName)
    : CVorToolObject(module), m_schemeDir(std::move(schemeDir)), m_schemeFileName(std::move(schemeFileName))
{}

void CToolSchConvert::run()
{
    const TRun frame(this);
    SchTransform();
    // The binding is being read meanwhile: a quarter of the machine's cores, up to three, leaves its
    // threads and the server's theirs.
    const int threads = int(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u));
    // Reading the converted file is most of an opening, and needs no widget: it is done here, while the
    // binding asks the server. A scheme converted just now is already at hand as that file reads.
    if (active() && !document)
        if (auto read = TSchDocumentFile::readFile(targetFile, threads))
            document = std::make_shared<const TSchDocument>(std::move(*read));
    // Laying out their texts is most of what the items of a large scheme cost to make.
    if (active() && document)
        madeItems = TSchMadeItems::ahead(*document, threads);
}

void CToolSchConvert::SchTransform()
{
    if (!active())
        return;
    const auto files = TSchConvertFiles::of(m_schemeDir, m_schemeFileName);
    sourceFile = files.source;
    targetFile = files.target;
    if (files.current())
        return;

    CSchQuorlConverter converter;
    connect(&converter, &CSchQuorlConverter::signalConvertSchemeProgress, this,
            &CToolSchConvert::signalConvertSchemeProgress, Qt::DirectConnection);
    // Switches the progress display over to the conversion before the first percentage comes.
    emit converter.signalConvertSchemeProgress(-1);
    if (!converter.convertFile(sourceFile, targetFile))
        return fail(QStringLiteral("CToolSchConvert::SchTransform"),
                    QStringLiteral("ConvertFile '%1'->'%2'").arg(sourceFile, targetFile));
    document = converter.document();
    // The source's drawing and the written text are gone by now, and the binding still allocates in this
    // arena.
    returnFreedMemory();
    // The next load of the same, unchanged source then finds the target current.
    QSetFileTime(targetFile, QFileInfo(sourceFile).lastModified());
}
