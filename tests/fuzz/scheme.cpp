// Source schemes (*.xsde) as a site's editors leave them, read twice as the viewer reads them: the
// binding reader takes what it can, and the converter writes a scheme that the model then reads, or
// refuses the source with an error and writes nothing. A converted scheme is then drawn with a value
// in every measurement that its binding names.

#include "fuzz/FuzzApplication.h"
#include "fuzz/FuzzBinding.h"
#include "fuzz/FuzzInput.h"
#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/document/TSchDocumentFile.h"
#include "support/SameDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    TSchBind bind(nullptr);
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && !reader.hasError())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            bind.AddToken(reader);
    bind.Prepare();

    static QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("fuzz.xsde"));
    const QString target = folder.filePath(QStringLiteral("fuzz.xsde_"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(bytes);
    file.close();
    QFile::remove(target);
    CSchQuorlConverter converter;
    if (converter.convertFile(source, target)) {
        const auto document = TSchDocumentFile::readFile(target);
        fuzzExpect(bool(document), "a converted scheme reads back");
        fuzzExpect(documentDifference(*converter.document(), *document).isEmpty(),
                   "the scheme at hand after converting is the one its file reads");
        CSchModel model;
        model.openDocument(*document);
        int n = 0;
        for (const auto& meas : bind.meas) {
            meas->valueKind = quint8(MeasValueKind::Bool + n++ % 3);
            meas->value.asDouble = 110.5;
            meas->valueTime = 1.7e9;
        }
        drawBinding(bind, model);
    } else
        fuzzExpect(!QFile::exists(target) && !converter.lastError().isEmpty(),
                   "a refused source writes nothing and says why");
    return 0;
}
