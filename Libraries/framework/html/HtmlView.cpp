#include "framework/html/HtmlView.h"

#include "framework/user/Cursors.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/user/WrappedWidget.h"
#include "framework/win/Styles.h"

#include <QFile>
#include <QMouseEvent>
#include <QTextCursor>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>

#include <mutex>

namespace {

QString ToQt(const std::wstring& text) { return QString::fromStdWString(text); }

class HtmlBrowser : public QTextBrowser {
public:
    explicit HtmlBrowser(HWND hwnd) : m_hwnd(hwnd)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setFrameShape(QFrame::NoFrame);
        // The href as written: QUrl would rewrite a numeric host such as the
        // "2" of "app://2/" into an address.
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            const QString raw = m_pressedHref.isEmpty() ? textCursor().charFormat().anchorHref() : m_pressedHref;
            m_pressedHref.clear();
            Follow(raw.isEmpty() ? link.toString() : raw);
        });
    }

    bool Navigate(const std::wstring& address)
    {
        if (m_handler && m_handler(address))
            return false;
        return Load(address);
    }

    // A relative link is resolved against the page shown; any other is
    // offered exactly as written.
    void Follow(const QString& href)
    {
        const QUrl link(href, QUrl::TolerantMode);
        if (!link.isRelative() || !m_current.isValid() || href.startsWith(QLatin1Char('/'))) {
            Navigate(href.toStdWString());
            return;
        }
        const QUrl resolved = m_current.resolved(link);
        Navigate(resolved.toLocalFile().toStdWString() +
                 (resolved.hasQuery() ? L"?" + resolved.query().toStdWString() : std::wstring()));
    }

    HtmlNavigationHandler m_handler;
    std::wstring m_address;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_pressedHref = anchorAt(event->position().toPoint());
        QTextBrowser::mouseReleaseEvent(event);
        m_pressedHref.clear();
    }

private:
    // A local path with an optional query: "file:" addresses as URLs, plain
    // paths as they stand (a program path may hold characters a URL would
    // have to escape).
    bool Load(const std::wstring& address)
    {
        QString path, query;
        const QString text = ToQt(address);
        if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(text, QUrl::TolerantMode);
            path = url.toLocalFile();
            query = url.query(QUrl::FullyEncoded);
        } else if (text.startsWith(QLatin1Char('/'))) {
            const qsizetype mark = text.indexOf(QLatin1Char('?'));
            path = mark < 0 ? text : text.left(mark);
            query = mark < 0 ? QString() : text.mid(mark + 1);
        } else {
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QString html = QString::fromUtf8(file.readAll());
        m_current = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        document()->setBaseUrl(m_current);
        setSearchPaths({QFileInfo(path).absolutePath()});
        setHtml(ToQt(FillHtmlPlaceholders(html.toStdWString(), query.toStdWString())));
        m_address = address;
        return true;
    }

    HWND m_hwnd;
    QUrl m_current;
    QString m_pressedHref;
};

HtmlBrowser* BrowserOf(HWND hwnd) { return dynamic_cast<HtmlBrowser*>(WrappedWidgetOf(hwnd)); }

LRESULT HtmlViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        AttachWrappedWidget(hwnd, new HtmlBrowser(hwnd));
        ApplyWrappedFont(hwnd, nullptr);
        return 0;
    case HVM_NAVIGATE: {
        HtmlBrowser* browser = BrowserOf(hwnd);
        const auto* address = reinterpret_cast<LPCWSTR>(lParam);
        return browser && address && browser->Navigate(address) ? TRUE : FALSE;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterHtmlViewClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = HtmlViewProc;
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        wc.lpszClassName = HTMLVIEW_CLASSW;
        RegisterClassExW(&wc);
    });
}

void SetHtmlNavigationHandler(HWND view, HtmlNavigationHandler handler)
{
    if (HtmlBrowser* browser = BrowserOf(view))
        browser->m_handler = std::move(handler);
}

std::wstring HtmlViewAddress(HWND view)
{
    HtmlBrowser* browser = BrowserOf(view);
    return browser ? browser->m_address : std::wstring();
}

std::wstring HtmlViewPlainText(HWND view)
{
    HtmlBrowser* browser = BrowserOf(view);
    return browser ? browser->toPlainText().toStdWString() : std::wstring();
}

void FollowHtmlViewLink(HWND view, const std::wstring& href)
{
    if (HtmlBrowser* browser = BrowserOf(view))
        browser->Follow(ToQt(href));
}

std::wstring FillHtmlPlaceholders(const std::wstring& html, const std::wstring& query)
{
    // "+" is a space in form-style queries; QUrlQuery leaves it alone.
    QString encoded = ToQt(query);
    encoded.replace(QLatin1Char('+'), QLatin1String("%20"));
    const QUrlQuery parameters(encoded);
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    QString page = ToQt(html);
    QString out;
    qsizetype from = 0;
    for (auto match = placeholder.globalMatch(page); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        out += page.mid(from, found.capturedStart() - from);
        out += parameters.queryItemValue(found.captured(1), QUrl::FullyDecoded).toHtmlEscaped();
        from = found.capturedEnd();
    }
    out += page.mid(from);
    return out.toStdWString();
}
