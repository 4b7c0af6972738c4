#pragma once
// The in-memory templates of the customise dialog's pages: the kit has no
// resource module of its own, so its pages describe their controls here.
// Every page has the same size, so the sheet does not change size between
// them.
#include "framework/res/DialogTemplateBuilder.h"

#include <string>
#include <vector>

class CBCGPCustomizePageTemplate {
public:
    explicit CBCGPCustomizePageTemplate(const std::wstring& title);

    void AddLabel(short x, short y, short cx, const std::wstring& text);
    // A list box that notifies its owner of selection changes.
    void AddList(UINT id, short x, short y, short cx, short cy);
    void AddButton(UINT id, short x, short y, short cx, const std::wstring& text);
    void AddCheckBox(UINT id, short x, short y, short cx, const std::wstring& text);
    const std::vector<BYTE>& Bytes() const { return m_builder.Bytes(); }

    static constexpr short kWidth = 300;
    static constexpr short kHeight = 150;

private:
    DialogTemplateBuilder m_builder;
};
