/*
 * Parses XML text with libxml2 and copies the elements into plain XmlNode values. ParseXmlDocument
 * owns the libxml2 tree only while Convert walks it, so the returned nodes hold no pointers into
 * it. Every failure leaves as an XmlException.
 */
#include "lib/Vell/XmlObject.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <limits>
#include <memory>

namespace Vell {

namespace {

constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

std::string Utf8(const xmlChar* s) {
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// Recurses once per nesting level, so the parser's depth limit also bounds this stack. The name is
// the local one, without a namespace prefix.
XmlNode Convert(const xmlNode* element) {
    XmlNode n;
    n.name = Utf8(element->name);
    for (const xmlAttr* a = element->properties; a; a = a->next)
        if (a->ns && Utf8(a->ns->href) == kInstanceNamespace && Utf8(a->name) == "nil") {
            // The returned text is a fresh allocation that must go back through xmlFree; Utf8
            // turns a null result into an empty string.
            xmlChar* v = xmlNodeGetContent(a->children);
            n.nil = Utf8(v) == "true";
            xmlFree(v);
        }
    // Text pieces are joined across child elements, so "a<b/>c" yields "ac"; comments and other
    // node types are dropped.
    for (const xmlNode* c = element->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            n.children.push_back(Convert(c));
        else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            n.text += Utf8(c->content);
    }
    return n;
}

}  // namespace

const XmlNode* XmlNode::Child(std::string_view childName) const {
    for (const XmlNode& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

XmlNode ParseXmlDocument(const std::string& objectData) {
    // xmlReadMemory takes the length as an int, so a longer text must be refused before the cast.
    if (objectData.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw XmlException("The XML document is too long.");
    // No network, no external DTD or entities, entities left unexpanded, no messages on
    // stderr; a deep or huge document is refused by the parser's own limits.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(objectData.data(), static_cast<int>(objectData.size()), nullptr, "UTF-8",
                      options),
        xmlFreeDoc);
    if (!doc) {
        // The message belongs to libxml2, so it is copied before xmlResetLastError releases it.
        const xmlError* e = xmlGetLastError();
        std::string reason = e && e->message ? e->message : "not a well-formed XML document";
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
        xmlResetLastError();
        throw XmlException("There is an error in the XML document: " + reason);
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) throw XmlException("There is an error in the XML document: no root element");
    return Convert(root);
}

}  // namespace Vell
