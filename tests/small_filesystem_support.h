#pragma once
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

// A tmpfs of a few kilobytes mounted on a fresh folder while it lives, so that writes meet
// a full disk as a user's machine meets it. Mounting needs the superuser (as in CI);
// mounted() tells whether it worked, and a test skips its full-disk case when it did not.
class ScopedSmallFilesystem {
public:
    explicit ScopedSmallFilesystem(int kilobytes = 64)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        mounted_ = dir_.isValid()
            && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData())
                == 0;
    }
    ~ScopedSmallFilesystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    ScopedSmallFilesystem(const ScopedSmallFilesystem &) = delete;
    ScopedSmallFilesystem &operator=(const ScopedSmallFilesystem &) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
