#pragma once
// The text of a PDF the program wrote, page layout kept (pdftotext).
#include <QString>

namespace orbisk::test {

// The file's text; when pdftotext fails, a text that says so (and that no check expects).
QString pdf_text(const QString& path);
// The text of one page (1-based).
QString pdf_page_text(const QString& path, int page);

}  // namespace orbisk::test
