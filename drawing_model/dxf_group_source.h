#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>

// The group pairs of a DXF text, read in blocks of 4096 bytes and parsed line by line
// without allocation: a line ends at LF (a CR before it, or anywhere, is dropped), keeps
// its first 255 characters, and counts in line_num. Values are converted on demand; a value
// that does not convert raises a DXF_read_exception with the line number.
class DxfGroupSource {
public:
    static constexpr int SizeOfBuf = 4096;
    static constexpr int max_line = 255;
    // The code of a pair that could not be read: the end of the file or a code line that
    // is not an integer (at_end() tells the two apart).
    static constexpr int no_code = -2;

    // Reads the device from its current position; the device stays the caller's.
    explicit DxfGroupSource(QIODevice *device) : device_(device), file_pos(device->pos()) {}

    // The next group code (or the pushed-back one); the value line is then current.
    int read_code();
    // Keeps the current pair so that the next read_code returns it again.
    void push_back(int code)
    {
        fCode = code;
        backflag = true;
    }
    // The end of the file has been reached: no more lines.
    bool at_end() const { return EC != 0 && ii >= num_in_buf; }

    // The current value line.
    QString value_string() const;
    double value_double() const;
    int value_int() const;
    // The value line equals text exactly.
    bool value_is(const char *text) const;
    const char *line_data() const { return fLine; }
    int line_length() const { return fLine_len; }
    int line_number() const { return Line_num; }

    // Remembers the position of the next unread byte (with the line count and a pushed-back
    // pair); restore_position goes back to it.
    void mark_position();
    void restore_position();

private:
    bool refill_buffer();
    bool read_line();

    QIODevice *device_;
    qint64 file_pos = 0; // the offset of the buffer's first byte
    char pBuf[SizeOfBuf];
    int num_in_buf = 0;
    int ii = 0;
    int EC = 0; // 0 ok, -1 end of file or a read error
    int fCode = 0;
    int Line_num = 0;
    char fLine[max_line + 1];
    int fLine_len = 0;
    bool backflag = false;

    struct Mark {
        qint64 pos = 0;
        int line_num = 0;
        bool backflag = false;
        int code = 0;
        char line[max_line + 1];
        int line_len = 0;
    } marked_;
};

// The file starts with the sentinel of a binary DXF ("AutoCAD Binary DXF"), which none of
// the readers reads: such a drawing must be saved as text DXF first.
bool is_binary_dxf(const QByteArray &head);
