// Converted scheme files (*.xsde_) as the viewer and the wall open them: the reader refuses what is
// damaged or absurd, its own pass over the bytes giving exactly the document or the error of the
// toolkit's reader, and what it reads is written back unchanged, opens in the model and draws, and so do
// the sub-schemes of its composites in their windows.

#include "fuzz/FuzzApplication.h"
#include "fuzz/FuzzInput.h"
#include "scheme/CSchModel.h"
#include "scheme/document/TSchDocumentFile.h"
#include "support/SameDocument.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const auto document = TSchDocumentFile::read(bytes);
    const auto toolkit = TSchDocumentFile::readWithToolkit(bytes);
    fuzzExpect(bool(document) == bool(toolkit), "both readers take the file or both refuse it");
    if (!document) {
        fuzzExpect(document.error() == toolkit.error(), "both readers give one error");
        return 0;
    }
    fuzzExpect(documentDifference(*document, *toolkit).isEmpty(), "both readers give one document");
    for (int i = 0; i < document->elements.size(); ++i)
        fuzzExpect(document->elements[i].subScheme.isNull() == toolkit->elements[i].subScheme.isNull(),
                   "both readers give one sub-scheme");
    const QByteArray written = TSchDocumentFile::write(*document);
    const auto again = TSchDocumentFile::read(written);
    fuzzExpect(bool(again), "a written scheme reads back");
    fuzzExpect(TSchDocumentFile::write(*again) == written, "a scheme is written as it was read");

    QImage picture(160, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    CSchModel model;
    model.openDocument(*document);
    model.render(&painter);
    // A composite's window opens its sub-scheme from the text that the element carries.
    for (const TSchElement& element : document->elements)
        if (!element.subScheme.isEmpty()) {
            CSchModel composite;
            if (composite.openCompositeSchemeFromString(element.subScheme, QString(), element.rotation))
                composite.render(&painter);
        }
    return 0;
}
