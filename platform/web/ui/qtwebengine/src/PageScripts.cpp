/*
 * Builds the JavaScript that runs in a page and turns what it answers back into C++ values. Each
 * script is a constant function expression, with numbers or flags put in for %1 and %2 where it
 * takes any; its answer reaches the matching read function as a QVariant. The scripts of scrollTo
 * and restore share a list kept on the page's window object, so both must run in the same script
 * world, and restore has to end what scrollTo began. Nothing is kept on the C++ side between
 * calls.
 */
#include "PageScripts.h"

#include <QVariantList>
#include <QVariantMap>

namespace platform::pagescripts {

namespace {

// Writes plain decimals, since the default format would turn large values into exponents and drop
// digits: 1234567.5 becomes 1234567.500. QString::number ignores the user's locale, so no decimal
// comma can split one script argument into two.
QString number(qreal value)
{
    return QString::number(value, 'f', 3);
}

// The innermost element at (x, y) of the document: a frame of the same
// origin is looked into (its document lies at the frame's content box), one
// of another origin answers itself. Rectangles come back relative to the top
// document's viewport.
const char *const kElementAtPoint = R"JS(
(function (x, y) {
  function contentBox(frame) {
    var box = frame.getBoundingClientRect();
    var style = frame.ownerDocument.defaultView.getComputedStyle(frame);
    return { left: box.left + frame.clientLeft + parseFloat(style.paddingLeft || 0),
             top: box.top + frame.clientTop + parseFloat(style.paddingTop || 0) };
  }
  function innermost(doc, x, y, left, top) {
    var element = doc.elementFromPoint(x, y);
    if (!element)
      return null;
    var tag = element.tagName.toLowerCase();
    if (tag === 'iframe' || tag === 'frame') {
      var inner = null;
      try { inner = element.contentDocument; } catch (e) { inner = null; }
      if (inner && inner.documentElement) {
        var box = contentBox(element);
        var found = innermost(inner, x - box.left, y - box.top, left + box.left, top + box.top);
        if (found)
          return found;
      }
    }
    return { element: element, left: left, top: top };
  }
  function titleOf(element) {
    for (var node = element; node; node = node.parentElement) {
      var title = node.getAttribute ? node.getAttribute('title') : null;
      if (title)
        return title;
    }
    return '';
  }
  function alternativeTexts(node, texts) {
    if (typeof node.alt === 'string' && node.alt !== '')
      texts.push(node.alt);
    for (var child = node.firstChild; child; child = child.nextSibling)
      alternativeTexts(child, texts);
    return texts;
  }
  var found = innermost(document, x, y, 0, 0);
  if (!found)
    return null;
  var box = found.element.getBoundingClientRect();
  return { x: box.left + found.left + window.scrollX, y: box.top + found.top + window.scrollY,
           width: box.width, height: box.height,
           title: titleOf(found.element), alts: alternativeTexts(found.element, []) };
})(%1, %2)
)JS";

// Takes the first head that has a child element and stops there; empty heads before it are passed
// over. Only direct children count, so a meta nested deeper is not found. A missing attribute is
// answered as an empty string, and a root other than html gives an empty list.
const char *const kHeadMetaElements = R"JS(
(function () {
  var metas = [];
  var root = document.documentElement;
  if (!root || root.tagName.toLowerCase() !== 'html')
    return metas;
  for (var head = root.firstElementChild; head; head = head.nextElementSibling) {
    if (head.tagName.toLowerCase() !== 'head' || !head.firstElementChild)
      continue;
    for (var meta = head.firstElementChild; meta; meta = meta.nextElementSibling) {
      if (meta.tagName.toLowerCase() === 'meta')
        metas.push([meta.getAttribute('name') || '', meta.getAttribute('content') || '']);
    }
    break;
  }
  return metas;
})()
)JS";

// The visual viewport is asked first; without it, the client size of the body stands in for pages
// in quirks mode and that of the root element for others. The document height is the larger of the
// two scroll heights, as either element may be the one that holds the overflow.
const char *const kPageGeometry = R"JS(
(function () {
  var root = document.documentElement;
  var body = document.body;
  var viewport = window.visualViewport;
  var client = document.compatMode === 'BackCompat' && body ? body : root;
  return { viewportWidth: viewport ? viewport.width : client.clientWidth,
           viewportHeight: viewport ? viewport.height : client.clientHeight,
           documentHeight: Math.max(root ? root.scrollHeight : 0, body ? body.scrollHeight : 0),
           scrollX: window.scrollX, scrollY: window.scrollY };
})()
)JS";

// Hiding happens once per picture: the list on the window marks it as done, even when empty. A
// second pass would save the 'hidden' set here as if it were the page's own value. The inline
// value and its priority are saved before they are overwritten. The answer can be less than the
// row asked for, as the browser stops at the end: with 2500 rows and a viewport of 1000, asking
// for 2000 gives 1500.
const char *const kScrollTo = R"JS(
(function (top, hideFixed) {
  if (hideFixed && !window.pixmosaHiddenElements) {
    var hidden = [];
    var all = document.querySelectorAll('*');
    for (var i = 0; i < all.length; ++i) {
      var element = all[i];
      if (window.getComputedStyle(element).position !== 'fixed')
        continue;
      hidden.push([element, element.style.getPropertyValue('visibility'),
                   element.style.getPropertyPriority('visibility')]);
      element.style.setProperty('visibility', 'hidden', 'important');
    }
    window.pixmosaHiddenElements = hidden;
  }
  window.scrollTo({ left: 0, top: top, behavior: 'instant' });
  return window.scrollY;
})(%1, %2)
)JS";

// An element that had no inline visibility was saved with an empty value, and setting that removes
// the property again. Clearing the list lets a later scrollTo hide elements afresh. Without a list
// only the scrolling is done.
const char *const kRestore = R"JS(
(function (x, y) {
  var hidden = window.pixmosaHiddenElements || [];
  for (var i = 0; i < hidden.length; ++i)
    hidden[i][0].style.setProperty('visibility', hidden[i][1], hidden[i][2]);
  window.pixmosaHiddenElements = null;
  window.scrollTo({ left: x, top: y, behavior: 'instant' });
  return true;
})(%1, %2)
)JS";

} // namespace

// The point counts from the viewport's top left corner, not from the top of the document, because
// elementFromPoint expects it so.
QString elementAtPoint(const QPointF &viewPoint)
{
    return QString::fromLatin1(kElementAtPoint).arg(number(viewPoint.x()), number(viewPoint.y()));
}

// A null answer, given when no element lies at the point, becomes an empty map and so no element.
std::optional<WebElement> readElement(const QVariant &answer)
{
    const QVariantMap map = answer.toMap();
    if (map.isEmpty())
        return std::nullopt;
    WebElement element;
    // The script has added the window's scroll offset already: a box 40 below the viewport's top
    // on a page scrolled by 300 has y 340.
    element.frame = QRectF(map.value(QStringLiteral("x")).toDouble(), map.value(QStringLiteral("y")).toDouble(),
                           map.value(QStringLiteral("width")).toDouble(), map.value(QStringLiteral("height")).toDouble());
    element.title = map.value(QStringLiteral("title")).toString();
    for (const QVariant &text : map.value(QStringLiteral("alts")).toList())
        element.alternativeTexts.append(text.toString());
    return element;
}

QString headMetaElements()
{
    return QString::fromLatin1(kHeadMetaElements);
}

// Keeps the order and any duplicates of the page's meta elements; an answer that is no list gives
// an empty result.
QList<QPair<QString, QString>> readHeadMetaElements(const QVariant &answer)
{
    QList<QPair<QString, QString>> metas;
    for (const QVariant &entry : answer.toList()) {
        const QVariantList pair = entry.toList();
        if (pair.size() == 2)
            metas.append({ pair.at(0).toString(), pair.at(1).toString() });
    }
    return metas;
}

QString pageGeometry()
{
    return QString::fromLatin1(kPageGeometry);
}

std::optional<PageGeometry> readPageGeometry(const QVariant &answer)
{
    const QVariantMap map = answer.toMap();
    if (map.isEmpty())
        return std::nullopt;
    PageGeometry geometry;
    geometry.viewportWidth = map.value(QStringLiteral("viewportWidth")).toDouble();
    geometry.viewportHeight = map.value(QStringLiteral("viewportHeight")).toDouble();
    geometry.documentHeight = map.value(QStringLiteral("documentHeight")).toDouble();
    geometry.scroll = QPointF(map.value(QStringLiteral("scrollX")).toDouble(), map.value(QStringLiteral("scrollY")).toDouble());
    // A missing or unreadable number reads as 0, so this also turns away answers without a usable
    // viewport. The document height and scroll position are passed on unchecked.
    if (geometry.viewportWidth <= 0 || geometry.viewportHeight <= 0)
        return std::nullopt;
    return geometry;
}

QString scrollTo(qreal top, bool hideFixedElements)
{
    return QString::fromLatin1(kScrollTo).arg(number(top), hideFixedElements ? QStringLiteral("true") : QStringLiteral("false"));
}

// The script does not remember where the page stood, so the caller passes the scroll position it
// read with pageGeometry before the first scrollTo.
QString restore(const QPointF &scroll)
{
    return QString::fromLatin1(kRestore).arg(number(scroll.x()), number(scroll.y()));
}

} // namespace platform::pagescripts
