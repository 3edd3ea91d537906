// Source schemes (*.xsde) as a site's editors leave them, read twice as the viewer reads them: the
// binding reader takes what it can, its own pass handing on exactly what the toolkit's reader finds, the
// drawing's reader, by the same pass, reads exactly the drawing or the error of the toolkit's reader, and
// the converter writes a scheme that the model then reads, or refuses the source with an error and
// writes nothing. A converted scheme is then drawn with a value in every measurement that its binding
// names.

#include "binding/BindAttributes.h"
#include "binding/TSchBindFile.h"
#include "fuzz/FuzzApplication.h"
#include "fuzz/FuzzBinding.h"
#include "fuzz/FuzzInput.h"
#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/document/TSchDocumentFile.h"
#include "scheme/document/TSchSourceReader.h"
#include "support/SameDocument.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    const auto elements = [&](void (*read)(const QByteArray&, const SchBindFile::TTake&)) {
        QStringList taken;
        read(bytes, [&](const TBindElement& element) {
            QString line = element.name.toString();
            for (const auto& [name, value] : element.attributes)
                line += u' ' + name.toString() + u'=' + value.toString();
            taken << line << element.text.toString();
        });
        return taken;
    };
    fuzzExpect(elements(SchBindFile::read) == elements(SchBindFile::readWithToolkit),
               "the binding's own reader hands on what the toolkit's reader finds");
    QByteArray text = bytes;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    const auto lean = TSchSourceReader::read(buffer);
    buffer.seek(0);
    const auto toolkit = TSchSourceReader::readWithToolkit(buffer);
    fuzzExpect(bool(lean) == bool(toolkit), "both source readers take the source or both refuse it");
    fuzzExpect(lean ? sourceDifference(**lean, **toolkit).isEmpty() : lean.error() == toolkit.error(),
               "both source readers give one drawing or one error");

    TSchBind bind(nullptr);
    SchBindFile::read(bytes, bind);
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
