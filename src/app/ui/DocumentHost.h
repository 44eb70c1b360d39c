#pragma once

class CChildFrame;
class CKestrinDoc;

// The one open document and its window, as the commands see them: they look at it, make a new
// one from the seed, or close it (asking to save where the user may keep it). The application
// object is the host; a command is handed it when it is made and never reaches further.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // The open document, or null.
    virtual CKestrinDoc *Document() const = 0;
    // Its window, or null (also while a document is read before the main window is up).
    virtual CChildFrame *DocumentWindow() const = 0;
    // Makes a document from the seed and shows it (New, and reads and compares of a drive).
    virtual CKestrinDoc &NewDocument() = 0;
    // Asks the open document to close and closes it; false when it stays. True with none open.
    virtual bool CloseOpenDocument() = 0;
    // Closes the document and its window without asking: the caller has asked already (the
    // read command asks with PromptSaveYesNo).
    virtual void CloseDocumentWindow() = 0;
    // Yes / No only; No keeps the modified flag.
    virtual bool PromptSaveYesNo(CKestrinDoc &doc) = 0;
};
