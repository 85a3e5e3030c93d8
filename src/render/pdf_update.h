// Reading the objects of a PDF that has a classic cross-reference table (as Qt's writer makes
// it) and adding to it by an incremental update, so that nothing already written moves.
#pragma once

#include <QByteArray>
#include <map>
#include <string>
#include <vector>

class CPdfObjects {
public:
    // False with `error` when `pdf` has no cross-reference table this reader understands.
    bool Parse(const QByteArray& pdf, std::string& error);

    // The text between "N 0 obj" and "endobj", without them; empty for an unknown number.
    QByteArray Body(int number) const;
    // The numbers of the page objects, in the order they are stored.
    std::vector<int> Pages() const;
    // The uncompressed data of stream object `number` (FlateDecode or none); false otherwise.
    bool StreamData(int number, QByteArray& data) const;
    // The value of `key` ("/Contents") in a dictionary's text: up to the next key or its end.
    static QByteArray Value(const QByteArray& dictionary, const QByteArray& key);
    int Size() const { return size_; }

    // `pdf` with an update appended: `objects` replace or add objects by number.
    QByteArray Updated(const std::map<int, QByteArray>& objects) const;

private:
    QByteArray pdf_;
    std::vector<qint64> offsets_; // by object number; 0: free
    int size_ = 0;
    qint64 xref_ = 0;
    QByteArray root_, info_;
};

// A stream object's text: its dictionary entries `entries` ("/Filter /FlateDecode") with the
// length, and `data`.
QByteArray StreamObject(const QByteArray& entries, const QByteArray& data);
// `data` deflated, for /FlateDecode.
QByteArray Deflated(const QByteArray& data);
