#include "scheme/document/CSchQuorlConverter.h"

#include "scheme/document/TSchDocumentFile.h"
#include "scheme/document/TSchNodeResolver.h"
#include "scheme/document/TSchSourceReader.h"

#include <QFile>
#include <QSaveFile>

namespace {

/// A source beyond this is refused before it is read: no sane scheme comes near it.
constexpr qint64 largestSource = qint64(512) << 20;

// Shares of the work in the progress: reading dominates, nodes and writing follow.
constexpr int readShare = 70;
constexpr int resolveShare = 85;

} // namespace

CSchQuorlConverter::CSchQuorlConverter() = default;

int CSchQuorlConverter::getSchemeVersion(const QString& path)
{
    return TSchDocumentFile::version(path);
}

int CSchQuorlConverter::getCurrentVersion()
{
    return TSchDocument::currentVersion;
}

void CSchQuorlConverter::progress(int percent)
{
    if (percent == m_percent)
        return;
    m_percent = percent;
    emit signalConvertSchemeProgress(percent);
}

bool CSchQuorlConverter::convertFile(const QString& src, const QString& dst)
{
    return convert(src) && write(dst);
}

bool CSchQuorlConverter::convert(const QString& src)
{
    m_error.clear();
    m_warnings.clear();
    m_document.reset();
    m_percent = -1;
    QFile source(src);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(src, source.errorString()));
    const qint64 size = source.size();
    if (size > largestSource)
        return fail(QStringLiteral("%1: файл больше %2 МБ").arg(src).arg(largestSource >> 20));
    progress(0);
    auto drawing = TSchSourceReader::read(
        source, [this, size](qint64 position) { progress(size > 0 ? int(position * readShare / size) : 0); });
    if (!drawing)
        return fail(QStringLiteral("%1, %2").arg(src, drawing.error()));
    progress(readShare);
    resolve(**drawing, 1);
    // The sub-schemes are written into their composites by now; the rest of the drawing goes.
    auto document = std::make_shared<TSchDocument>(std::move((*drawing)->document));
    drawing->reset();
    TSchDocumentFile::settle(*document);
    m_document = std::move(document);
    progress(resolveShare);
    return true;
}

bool CSchQuorlConverter::write(const QString& dst)
{
    if (!m_document)
        return fail(QStringLiteral("%1: схема не преобразована").arg(dst));
    QSaveFile target(dst);
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: %2").arg(dst, target.errorString()));
    const bool written = TSchDocumentFile::write(
        *m_document, [&target](const QByteArray& piece) { return target.write(piece) == piece.size(); });
    if (!written || !target.commit())
        return fail(QStringLiteral("%1: %2").arg(dst, target.errorString()));
    progress(100);
    return true;
}

bool CSchQuorlConverter::fail(const QString& what)
{
    m_error = what;
    m_document.reset();
    return false;
}

int CSchQuorlConverter::resolve(TSchSourceDrawing& drawing, int firstNode)
{
    // Sub-schemes number on from their parent, so a node number means one place in the whole file.
    auto result = TSchNodeResolver::resolve(drawing.document, drawing.lines, firstNode);
    m_warnings += result.warnings;
    int next = result.nextNode;
    for (auto& [index, sub] : drawing.subSchemes) {
        next = resolve(*sub, next);
        drawing.document.elements[index].subScheme =
            QString::fromUtf8(TSchDocumentFile::write(sub->document));
    }
    return next;
}
